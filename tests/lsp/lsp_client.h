// A language client for the tests and the benchmark: starts quavert-lsp
// with pipes on its standard input and output and speaks the protocol to it.
#pragma once

#include <sys/types.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lspclient {

using nlohmann::json;

class Client {
 public:
  // Starts the program with these extra NAME=value environment entries.
  explicit Client(const std::string& program, const std::vector<std::string>& environment = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  void Send(const json& message);
  void SendBytes(const std::string& bytes);
  void Notify(const std::string& method, const json& params);
  // Sends a request and waits for its response (the whole message, with
  // "result" or "error"); messages that come before it are kept.
  json Request(const std::string& method, const json& params, int timeoutMs = 10000);
  // The next notification of a method, kept or still to come.
  json WaitNotification(const std::string& method, int timeoutMs = 10000);
  // The next message of any kind; nullopt on a timeout or when the output ended.
  std::optional<json> Next(int timeoutMs);
  // Closes its input and waits for the program's exit status (-1: killed
  // after the timeout).
  int Finish(int timeoutMs = 10000);

 private:
  std::optional<json> ReadMessage(int timeoutMs);

  pid_t pid_ = -1;
  int in_ = -1;   // the program's standard input
  int out_ = -1;  // its standard output
  std::string buffer_;
  std::deque<json> kept_;
  int nextId_ = 1;
};

}  // namespace lspclient
