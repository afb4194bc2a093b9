// The one error of a compile. It stops the compile; the exports log it and
// return the compile error result.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace quavert {

class CompileError : public std::exception {
 public:
  explicit CompileError(std::string message, std::optional<int32_t> line = std::nullopt)
      : message_(std::move(message)), line_(line) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  // The source line the error was raised on; none for errors of the build,
  // such as a voice file that cannot be embedded.
  std::optional<int32_t> Line() const { return line_; }

 private:
  std::string message_;
  std::optional<int32_t> line_;
};

}  // namespace quavert
