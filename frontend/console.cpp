/*
 * Converts each printed line to the terminal's encoding before writing it. Put does the conversion
 * and writes raw bytes when conversion throws. Write and Line go to out_, while ErrorLine goes to
 * standard error. Format sizes its result by formatting twice.
 */
#include "console.h"

#include <unistd.h>

#include <cstdarg>
#include <exception>

#include "encoding.h"

namespace frontend {

void Console::Put(std::FILE* to, std::string_view text, bool textUtf8) {
  try {
    if (utf8_) {
      const std::string shown = textUtf8 ? TerminalTextOfUtf8(text) : TerminalText(text);
      std::fwrite(shown.data(), 1, shown.size(), to);
      return;
    }
    if (textUtf8) {
      const std::string shown = Utf8ToCp932(text);
      std::fwrite(shown.data(), 1, shown.size(), to);
      return;
    }
  } catch (const std::exception&) {
    // Without a converter the bytes are better than nothing.
  }
  std::fwrite(text.data(), 1, text.size(), to);
}

void Console::Write(std::string_view text, bool textUtf8) { Put(out_, text, textUtf8); }

void Console::Line(std::string_view text, bool textUtf8) {
  Write(text, textUtf8);
  std::fputc('\n', out_);
}

void Console::ErrorLine(std::string_view text, bool textUtf8) {
  // Flushing out_ first keeps earlier output ahead of this line when both streams share a
  // terminal.
  std::fflush(out_);
  Put(stderr, text, textUtf8);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void Console::Flush() { std::fflush(out_); }

bool Console::OutIsTerminal() const { return isatty(fileno(out_)) == 1; }

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring call consumes args, so the fill needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // The room includes vsnprintf's terminating NUL, which the final resize drops; n of zero yields
  // an empty string.
  std::string text(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.resize(text.size() - 1);
  return text;
}

}  // namespace frontend
