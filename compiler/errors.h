// The one error of a compile. It stops the compile; the edge that catches it
// logs it and gives the compile error result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "messages.h"

namespace quavert {

// Where in the text something stands: its first byte, how many bytes it
// spans, and the line the log names for it.
struct Place {
  size_t Offset = 0;
  size_t Length = 0;
  int32_t Line = 1;
  bool operator==(const Place&) const = default;
};

class CompileError : public std::exception {
 public:
  // The message formatted in both languages, printf-style.
  explicit CompileError(Message format, ...);
  const char* what() const noexcept override { return japanese_.c_str(); }
  const std::string& Text(bool english) const { return english ? english_ : japanese_; }
  // Where it was raised; none until the reader that caught it placed it.
  const std::optional<Place>& Where() const { return where_; }
  // Whether the log names its line: errors of reading the source do, errors
  // of the build (a voice file that cannot be embedded) do not.
  bool LogsLine() const { return logsLine_; }
  CompileError& At(const Place& place, bool logsLine) {
    where_ = place;
    logsLine_ = logsLine;
    return *this;
  }

 private:
  std::string japanese_;
  std::string english_;
  std::optional<Place> where_;
  bool logsLine_ = true;
};

}  // namespace quavert
