#include "console.h"

#include <cstdarg>
#include <cstdio>
#include <exception>

#include "encoding.h"

namespace frontend {

void Console::Write(std::string_view cp932) {
  if (utf8_) {
    try {
      const std::string text = TerminalText(cp932);
      std::fwrite(text.data(), 1, text.size(), stdout);
      return;
    } catch (const std::exception&) {
      // Without a converter the bytes are better than nothing.
    }
  }
  std::fwrite(cp932.data(), 1, cp932.size(), stdout);
}

void Console::Line(std::string_view cp932) {
  Write(cp932);
  std::fputc('\n', stdout);
}

void Console::Flush() { std::fflush(stdout); }

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.resize(text.size() - 1);
  return text;
}

}  // namespace frontend
