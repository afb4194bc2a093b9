// quavert: compiles one MML file into a pxtone Collage project beside it and
// prints the compiler's message log.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "messages.h"
#include "quavert/quavert.h"

namespace {

namespace msg = frontend::msg;

void PrintLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

std::string FormatText(const char* format, const std::string& argument) {
  std::vector<char> buffer(std::strlen(format) + argument.size() + 1);
  std::snprintf(buffer.data(), buffer.size(), format, argument.c_str());
  return buffer.data();
}

// The whole file into out; false when it cannot be opened or read.
bool ReadFile(const std::string& name, std::string& out) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A regular file is read in one call into room of its size; anything else,
  // or a file that grows meanwhile, in steps that double the room.
  struct stat st{};
  size_t room = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : 65536;
  std::string data;
  size_t size = 0;
  bool ok = true;
  for (;;) {
    if (size == data.size()) data.resize(std::max(room, 2 * data.size()));
    const ssize_t n = read(fd, data.data() + size, data.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    size += static_cast<size_t>(n);
  }
  close(fd);
  if (!ok) return false;
  data.resize(size);
  out.swap(data);
  return true;
}

// Lines re-joined with CR LF, the last one included; a NUL ends the text.
// The line ends are found with memchr, and the text is built in room
// counted beforehand: every line end becomes at most two bytes.
std::string JoinLines(const std::string& data) {
  const char* const begin = data.data();
  const char* const end = begin + std::min(data.size(), data.find('\0'));
  const auto next = [end](const char* from, char c) {
    const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
    return found != nullptr ? static_cast<const char*>(found) : end;
  };
  size_t breaks = 0;
  for (const char c : {'\n', '\r'})
    for (const char* p = next(begin, c); p < end; p = next(p + 1, c)) ++breaks;
  std::string text;
  text.reserve(static_cast<size_t>(end - begin) + breaks + 2);
  const char* p = begin;
  const char* lf = next(p, '\n');
  const char* cr = next(p, '\r');
  while (p < end) {
    const char* lineEnd = std::min(lf, cr);
    text.append(p, lineEnd);
    text += "\r\n";
    p = lineEnd;
    if (p == end) break;
    p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
    if (lf < p) lf = next(p, '\n');
    if (cr < p) cr = next(p, '\r');
  }
  return text;
}

// The whole log, asking again with a larger buffer while the copy fills it.
std::string FetchLog() {
  std::vector<char> buffer(1024);
  for (;;) {
    std::fill(buffer.begin(), buffer.end(), '\0');
    QuavertGetErrorMessage(buffer.data(), static_cast<int32_t>(buffer.size() - 1));
    const size_t length = std::strlen(buffer.data());
    if (length < buffer.size() - 1 || buffer.size() > (1u << 30)) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// Reads, compiles and prints; returns the exit status.
int CompileFile(const std::string& fileName, bool wait) {
  std::string data;
  if (!ReadFile(fileName, data)) {
    PrintLine(std::string(msg::ErrorPrefix) + FormatText(msg::CannotOpenFile, fileName));
    return 1;
  }
  // The library writes the project beside the source, its extension replaced.
  const int32_t result = QuavertCompile(fileName.c_str(), JoinLines(data).c_str());
  PrintLine(FetchLog());
  if (wait && result != crOk) {
    PrintLine(msg::PressEnter);
    std::fflush(stdout);
    char line[256];
    // A closed standard input ends the wait at once.
    while (std::fgets(line, sizeof line, stdin) != nullptr && std::strchr(line, '\n') == nullptr) {
    }
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    PrintLine(msg::UsageTitle);
    PrintLine(msg::UsageCommand);
    PrintLine(msg::UsageWait);
    return 1;
  }
  bool wait = false;
  std::string fileName;
  const std::string first = argv[1];
  if (!first.empty() && first[0] == '-') {
    fileName = argc == 3 ? argv[2] : "";
    if (first.size() >= 2) {
      if (first[1] != 's') {
        PrintLine(FormatText(msg::UnknownOption, first.substr(1, 1)));
        return 1;
      }
      wait = true;
    }
  } else {
    fileName = first;
  }

  try {
    return CompileFile(fileName, wait);
  } catch (const std::exception& e) {
    // Out of memory for a huge file, say: reported like an unreadable file.
    PrintLine(std::string(msg::ErrorPrefix) + e.what());
    return 1;
  }
}
