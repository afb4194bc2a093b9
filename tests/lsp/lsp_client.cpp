/*
 * Runs a child program with pipes on its standard input and output and trades Content-Length
 * framed JSON with it. Send and its wrappers write whole frames, while ReadMessage fills buffer_
 * until one frame is complete. Request and WaitNotification set aside in kept_ every message that
 * is not the one they seek, so later calls and Next see those first, in arrival order. Finish
 * closes the input, then reaps or kills the child, and the destructor calls it.
 */
#include "lsp_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace lspclient {

Client::Client(const std::string& program, const std::vector<std::string>& environment) {
  // With SIGPIPE ignored, writing to an exited child fails with an error that SendBytes turns into
  // an exception, instead of ending the test process.
  signal(SIGPIPE, SIG_IGN);
  int toChild[2], fromChild[2];
  // Close-on-exec leaves the child only the dup2 copies on descriptors 0 and 1.
  if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  // envp points into env's strings, so env must stay alive through posix_spawn.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // Dropping the parent's copies of the child's ends lets read see end of file once the child
  // exits.
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  if (failed != 0) throw std::runtime_error(program + ": " + std::strerror(failed));
}

Client::~Client() {
  if (pid_ > 0) Finish(2000);
  if (out_ >= 0) close(out_);
}

void Client::SendBytes(const std::string& bytes) {
  // write may take only part of the bytes, so this loops until all are written.
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = write(in_, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the server's input is closed");
    at += static_cast<size_t>(n);
  }
}

void Client::Send(const json& message) {
  const std::string body = message.dump();
  SendBytes("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

void Client::Notify(const std::string& method, const json& params) {
  Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

json Client::Request(const std::string& method, const json& params, int timeoutMs) {
  const int id = nextId_++;
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    // A match needs the id and no "method", because a request from the server carries an id too.
    if (it->contains("id") && (*it)["id"] == id && !it->contains("method")) {
      json found = *it;
      kept_.erase(it);
      return found;
    }
  }
  for (;;) {
    std::optional<json> message = ReadMessage(timeoutMs);
    // Each read gets the full timeout, so the whole wait can run longer than timeoutMs.
    if (!message) throw std::runtime_error("no response to " + method);
    if (message->contains("id") && (*message)["id"] == id && !message->contains("method")) return *message;
    kept_.push_back(*message);
  }
}

json Client::WaitNotification(const std::string& method, int timeoutMs) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    // The empty default means messages without a method, such as responses, never match a nonempty
    // name.
    if (it->value("method", "") == method) {
      json found = *it;
      kept_.erase(it);
      return found;
    }
  }
  for (;;) {
    std::optional<json> message = ReadMessage(timeoutMs);
    if (!message) throw std::runtime_error("no " + method);
    if (message->value("method", "") == method) return *message;
    kept_.push_back(*message);
  }
}

std::optional<json> Client::Next(int timeoutMs) {
  if (!kept_.empty()) {
    json first = kept_.front();
    kept_.pop_front();
    return first;
  }
  return ReadMessage(timeoutMs);
}

std::optional<json> Client::ReadMessage(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const size_t end = buffer_.find("\r\n\r\n");
    if (end != std::string::npos) {
      const size_t at = buffer_.find("Content-Length: ");
      if (at == std::string::npos || at > end) throw std::runtime_error("a header without its length");
      // 16 is the length of "Content-Length: ". For "Content-Length: 9\r\n\r\n", at is 0 and end
      // is 17, so the digits are substr(16, 1) = "9", and the frame needs 17 + 4 + 9 = 30 bytes.
      const size_t length = std::stoul(buffer_.substr(at + 16, end - at - 16));
      if (buffer_.size() >= end + 4 + length) {
        json message = json::parse(buffer_.substr(end + 4, length));
        buffer_.erase(0, end + 4 + length);
        return message;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd fd{out_, POLLIN, 0};
    // After a poll timeout or interruption the loop rechecks the deadline.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[65536];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // End of output is reported like a timeout.
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

int Client::Finish(int timeoutMs) {
  if (in_ >= 0) {
    // Closing the child's input gives it end of file.
    close(in_);
    in_ = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    // A waitpid error or a passed deadline kills and reaps the child.
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    usleep(10000);
  }
  pid_ = -1;
  // A child ended by a signal also yields -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lspclient
