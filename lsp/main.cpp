// quavert-lsp: the language server for quavert songs, speaking the Language
// Server Protocol over standard input and output.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "server.h"
#ifdef QUAVERT_HAS_PLAYER
#include "sound.h"
#endif

namespace {

namespace fs = std::filesystem;

// The folders of a quavert.ini's VoiceSearchPath, relative ones from the
// file's own folder.
void AddIniFolders(const fs::path& ini, std::vector<std::string>& folders) {
  std::ifstream in(ini);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    constexpr std::string_view kKey = "voicesearchpath=";
    std::string lower = line.substr(0, kKey.size());
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != kKey) continue;
    std::string list = line.substr(kKey.size());
    for (size_t at = 0; at <= list.size();) {
      const size_t end = std::min(list.find('>', at), list.size());
      const fs::path folder = list.substr(at, end - at);
      if (!folder.empty()) folders.push_back((folder.is_absolute() ? folder : ini.parent_path() / folder).string());
      at = end + 1;
    }
  }
}

// Where the compiler looks for voices beyond the song's folder, for
// completing their names.
std::vector<std::string> VoiceFolders(const char* program) {
  std::vector<std::string> folders;
  if (const char* path = std::getenv("QUAVERT_VOICE_PATH")) {
    const std::string list = path;
    for (size_t at = 0; at <= list.size();) {
      const size_t end = std::min(list.find(':', at), list.size());
      if (end > at) folders.push_back(list.substr(at, end - at));
      at = end + 1;
    }
  }
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    AddIniFolders(fs::path(config) / "quavert" / "quavert.ini", folders);
  } else if (const char* home = std::getenv("HOME")) {
    AddIniFolders(fs::path(home) / ".config" / "quavert" / "quavert.ini", folders);
  }
  std::error_code error;
  const fs::path self = fs::canonical("/proc/self/exe", error);
  const fs::path bin = error ? fs::path(program).parent_path() : self.parent_path();
  folders.push_back((bin / "voice").string());                              // a build tree
  folders.push_back((bin.parent_path() / "share/quavert/voice").string());  // an installed tree
  return folders;
}

bool WriteAll(const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--version") == 0)) {
    std::cout << "quavert-lsp " << QUAVERT_VERSION << "\n";
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--stdio") != 0) {
    std::cerr << "usage: quavert-lsp [--stdio]\n  speaks the Language Server Protocol on standard input and output\n";
    return 1;
  }
  // A client that goes away is seen as a failed write, not as a signal.
  signal(SIGPIPE, SIG_IGN);
#ifdef QUAVERT_HAS_PLAYER
  auto host = std::make_unique<lsp::PlayerHost>();
#else
  auto host = std::make_unique<lsp::FileHost>();
#endif
  lsp::Server server(*host, {.voiceFolders = VoiceFolders(argv[0])});
  std::vector<char> buffer(size_t{1} << 16);
  while (!server.Exited()) {
    // Wakes now and then to pass on what the player reports.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, 250);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) {
      if (!WriteAll(server.Poll())) break;
      continue;
    }
    const ssize_t n = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (!WriteAll(server.Receive(std::string_view(buffer.data(), static_cast<size_t>(n))))) break;
  }
  host->Stop();
  return server.ExitCode();
}
