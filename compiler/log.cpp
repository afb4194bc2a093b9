/*
 * Formats each two-language Message in the log's language, appending the user's line to lines_
 * and, for hints and errors, the bare message and its place to diagnostics_. Repeatable caps the
 * bytes taken by hints and echoes, and Truncate restores all four pieces of state from a Mark.
 */
#include "log.h"

#include <cstdarg>

#include "text.h"

namespace quavert {

CompileError::CompileError(Message format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // FormatV consumes its va_list, so the English text reads a copy to take the same arguments
  // again.
  va_copy(copy, args);
  japanese_ = FormatV(format.Japanese, args);
  english_ = FormatV(format.English, copy);
  va_end(copy);
  va_end(args);
}

void Log::Formatted(Message format, ...) {
  va_list args;
  va_start(args, format);
  lines_.push_back(FormatV(Text(format), args));
  va_end(args);
}

void Log::Repeatable(const Place& where, std::string text) {
  // Past the cap the text is dropped, and only the first dropped line adds the flood notice.
  if (repeatableBytes_ >= kRepeatableLimit) {
    if (!floodNoted_) {
      floodNoted_ = true;
      lines_.push_back(Format(Text(msg::HintNoLine), Text(msg::LogFlooded)));
      diagnostics_.push_back({false, where, Text(msg::LogFlooded)});
    }
    return;
  }
  // A kept line counts its size plus two bytes: 20-character lines stay under the 1048576-byte cap
  // for 47662 lines, the 47663rd is still kept, and the next is dropped.
  repeatableBytes_ += text.size() + 2;
  lines_.push_back(std::move(text));
}

void Log::Hint(const Place& where, Message format, ...) {
  if (!Accepts()) return;
  va_list args;
  va_start(args, format);
  std::string message = FormatV(Text(format), args);
  va_end(args);
  std::string line = Format(Text(msg::HintWithLine), message.c_str(), where.Line);
  // A hint the flood leaves out of the log is no diagnostic either.
  if (repeatableBytes_ < kRepeatableLimit) diagnostics_.push_back({false, where, std::move(message)});
  Repeatable(where, std::move(line));
}

void Log::HintWithoutLine(const Place& where, Message format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = FormatV(Text(format), args);
  va_end(args);
  lines_.push_back(Format(Text(msg::HintNoLine), message.c_str()));
  diagnostics_.push_back({false, where, std::move(message)});
}

void Log::Echo(const Place& where, const std::string& name, const std::string& value) {
  if (!Suppresses(emoSuppressDirectiveEcho) && Accepts()) Repeatable(where, name + "=" + value);
}

void Log::Error(const CompileError& error) {
  const std::string& message = error.Text(english_);
  const Place where = error.Where().value_or(Place{});
  if (error.LogsLine())
    lines_.push_back(Format(Text(msg::ErrorWithLine), message.c_str(), where.Line));
  else
    lines_.push_back(message);
  diagnostics_.push_back({true, where, message});
}

void Log::Truncate(const Mark& mark) {
  // Restoring floodNoted_ as well lets a notice that was rolled back here be written again.
  lines_.resize(mark.Lines);
  diagnostics_.resize(mark.Diagnostics);
  repeatableBytes_ = mark.RepeatableBytes;
  floodNoted_ = mark.FloodNoted;
}

}  // namespace quavert
