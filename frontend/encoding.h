// Conversions at the program's edges. The library takes and gives code page
// 932 only; sources and file names may come in UTF-8, and a UTF-8 terminal
// wants UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

enum class Encoding { Auto, Utf8, Cp932 };

// Why a text cannot become code page 932, and where.
struct ConversionError {
  bool notUtf8 = false;  // a byte that is no UTF-8; else a character code page 932 lacks
  uint32_t value = 0;    // that byte, or the character's code point
  int line = 1;          // its line, counted from 1 (CR LF, CR and LF each end one)
};

// Makes text code page 932. Auto takes a text for UTF-8 when it starts with
// the byte order mark, or when it is well-formed UTF-8 and not only ASCII;
// anything else stays as it is, like every text under Cp932. A UTF-8 text
// loses its byte order mark and is converted. On an error text is left alone.
// Throws std::runtime_error when the system cannot convert at all.
std::optional<ConversionError> ToCp932(std::string& text, Encoding encoding);

// Code page 932 text for a UTF-8 terminal: converted, CR LF turned into LF,
// and each byte that is not code page 932 shown as \xNN.
std::string TerminalText(std::string_view cp932);

// Whether the character set of the user's locale is UTF-8.
bool LocaleIsUtf8();

}  // namespace frontend
