#include "log.h"

#include <cstdarg>

#include "messages.h"
#include "text.h"

namespace quavert {

void Log::Formatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  lines_.push_back(FormatV(format, args));
  va_end(args);
}

void Log::Repeatable(std::string text) {
  if (repeatableBytes_ >= kRepeatableLimit) {
    if (!floodNoted_) {
      floodNoted_ = true;
      lines_.push_back(Format(msg::HintNoLine, msg::LogFlooded));
    }
    return;
  }
  repeatableBytes_ += text.size() + 2;
  lines_.push_back(std::move(text));
}

void Log::Hint(int32_t line, const char* format, ...) {
  if (!Accepts()) return;
  va_list args;
  va_start(args, format);
  const std::string message = FormatV(format, args);
  va_end(args);
  Repeatable(Format(msg::HintWithLine, message.c_str(), line));
}

void Log::HintWithoutLine(const std::string& message) {
  lines_.push_back(Format(msg::HintNoLine, message.c_str()));
}

void Log::Echo(const std::string& name, const std::string& value) {
  if (!Suppresses(emoSuppressDirectiveEcho) && Accepts()) Repeatable(name + "=" + value);
}

}  // namespace quavert
