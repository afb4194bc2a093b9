// The log of one compile and its diagnostics: every line a user is to see, in
// the compile's language, and every hint and error with its place in the
// text. It knows the option word and leaves out the lines it suppresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "errors.h"
#include "messages.h"
#include "quavert/quavert.h"

namespace quavert {

// A hint or an error, its message alone (no "[ヒント]", no line).
struct Diagnostic {
  bool Error = false;
  Place Where;
  std::string Message;
};

class Log {
 public:
  explicit Log(int32_t options = 0, bool english = false) : options_(options), english_(english) {}

  // Whether lines of this kind (an emoSuppress… bit) are left out.
  bool Suppresses(int32_t kind) const { return (options_ & kind) != 0; }
  bool English() const { return english_; }
  // A message's text in the log's language.
  const char* Text(const Message& message) const { return english_ ? message.English : message.Japanese; }

  void Line(std::string text) { lines_.push_back(std::move(text)); }
  void Formatted(Message format, ...);

  // Hints and echoes can repeat without end inside repeats, so the log takes
  // at most kRepeatableLimit bytes of them and then says once that it takes
  // no more. Test Accepts() before formatting one.
  static constexpr size_t kRepeatableLimit = 1 << 20;
  bool Accepts() const { return repeatableBytes_ < kRepeatableLimit || !floodNoted_; }
  // "[ヒント] message (n行目)" at a place, formatted only while the log
  // accepts hints.
  void Hint(const Place& where, Message format, ...);
  // "[ヒント] message": never cut off by a flood of earlier hints.
  void HintWithoutLine(const Place& where, Message format, ...);
  // A directive's echo "name=value", unless echoes are suppressed.
  void Echo(const Place& where, const std::string& name, const std::string& value);
  // The error line: "[エラー] message (n行目)", or the message alone for an
  // error of the build.
  void Error(const CompileError& error);

  // What the log holds at a moment, to go back to.
  struct Mark {
    size_t Lines = 0, Diagnostics = 0, RepeatableBytes = 0;
    bool FloodNoted = false;
  };
  Mark Here() const { return {lines_.size(), diagnostics_.size(), repeatableBytes_, floodNoted_}; }
  void Truncate(const Mark& mark);

  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<std::string>& Lines() { return lines_; }
  const std::vector<Diagnostic>& Diagnostics() const { return diagnostics_; }
  std::vector<Diagnostic>& Diagnostics() { return diagnostics_; }

 private:
  void Repeatable(const Place& where, std::string text);

  int32_t options_;
  bool english_;
  std::vector<std::string> lines_;
  std::vector<Diagnostic> diagnostics_;
  size_t repeatableBytes_ = 0;
  bool floodNoted_ = false;
};

}  // namespace quavert
