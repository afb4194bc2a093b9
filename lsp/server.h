// The language server's core: bytes from the client in, bytes for it out,
// framed as the protocol frames them ("Content-Length: n" and a blank line
// before each JSON body). The program feeds it standard input and writes
// what it gives back to standard output; the tests and the fuzz target feed
// it directly. It starts no thread and touches no file but through its Host:
// reading voice folders for completion, and what the compiler reads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <quavert/quavert.h>

namespace lsp {

// What the server does outside itself: playing, and writing files.
class Host {
 public:
  virtual ~Host() = default;
  // Plays a project from a clock, stopping what played before. Returns why
  // it cannot, or "" when it plays.
  virtual std::string Play(std::string project, int32_t clock) = 0;
  virtual void Stop() = 0;
  // Saves the compile's project, or its rendering as a WAVE file, as path.
  // Returns why it could not, or "".
  virtual std::string SaveProject(quavert_result& result, const std::string& path) = 0;
  virtual std::string SaveWave(std::string_view project, const std::string& path) = 0;
  // Messages for the user that came up since the last call (such as a
  // playback that failed on its own).
  virtual std::vector<std::string> TakeReports() { return {}; }
};

// Saves projects, and says that this build cannot play or render.
class FileHost : public Host {
 public:
  std::string Play(std::string project, int32_t clock) override;
  void Stop() override {}
  std::string SaveProject(quavert_result& result, const std::string& path) override;
  std::string SaveWave(std::string_view project, const std::string& path) override;
};

struct ServerOptions {
  std::vector<std::string> voiceFolders;  // searched for voice names after the song's folder
  size_t maxMessage = size_t{64} << 20;   // longer bodies are skipped unread
};

struct Document;
struct ResultFree {
  void operator()(quavert_result* result) const { quavert_result_free(result); }
};

class Server {
 public:
  Server(Host& host, ServerOptions options = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Takes what the client sent (any part of a message, or several) and
  // returns the framed messages that answer it.
  std::string Receive(std::string_view bytes);
  // The host's reports as framed messages, for a program that waits.
  std::string Poll();

  bool Exited() const { return exited_; }
  int ExitCode() const { return shutdown_ ? 0 : 1; }

 private:
  void Handle(std::string_view body);

  std::string buffer_;
  size_t skipping_ = 0;  // bytes of a too long body still to drop
  std::string out_;
  Host& host_;
  ServerOptions options_;
  std::map<std::string, std::unique_ptr<Document>> documents_;
  int language_ = QUAVERT_ENGLISH;
  bool initialized_ = false;
  bool shutdown_ = false;
  bool exited_ = false;

  friend class Session;
};

// A file: URI's path (percent escapes decoded); "" for other URIs.
std::string PathOfUri(std::string_view uri);

}  // namespace lsp
