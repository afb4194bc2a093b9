// The message log of one compile. It knows the option word of the compile
// and leaves out the kinds of lines it suppresses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quavert/quavert.h"

namespace quavert {

class Log {
 public:
  explicit Log(int32_t options = 0) : options_(options) {}

  // Whether lines of this kind (an emoSuppress… bit) are left out.
  bool Suppresses(int32_t kind) const { return (options_ & kind) != 0; }
  int32_t Options() const { return options_; }

  void Line(std::string text) { lines_.push_back(std::move(text)); }
  void Formatted(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Hints and echoes can repeat without end inside repeats, so the log takes
  // at most kRepeatableLimit bytes of them and then says once that it takes
  // no more. Test Accepts() before formatting one.
  static constexpr size_t kRepeatableLimit = 1 << 20;
  bool Accepts() const { return repeatableBytes_ < kRepeatableLimit || !floodNoted_; }
  // "[ヒント] message (n行目)", formatted only while the log accepts hints.
  void Hint(int32_t line, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // "[ヒント] message": never cut off by a flood of earlier hints.
  void HintWithoutLine(const std::string& message);
  // A directive's echo "name=value", unless echoes are suppressed.
  void Echo(const std::string& name, const std::string& value);

  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  void Repeatable(std::string text);

  int32_t options_;
  std::vector<std::string> lines_;
  size_t repeatableBytes_ = 0;
  bool floodNoted_ = false;
};

}  // namespace quavert
