// Encodings at the program's edges: sources and file names come in UTF-8
// or code page 932, and so does the compiler's log; terminals want one or
// the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

enum class Encoding { Auto, Utf8, Cp932 };

// A byte that is no UTF-8 in a text that must be, and where.
struct ConversionError {
  uint32_t value = 0;    // that byte
  int line = 1;          // its line, counted from 1 (CR LF, CR and LF each end one)
  int column = 1;        // its column, in characters from 1
};

// Tells how text is encoded: Auto takes a text for UTF-8 when it starts
// with the byte order mark, or when it is well-formed UTF-8 (ASCII
// included); anything else is code page 932, like every text under Cp932. A
// UTF-8 text loses its byte order mark. Sets utf8; the error is a byte that
// is no UTF-8 in a text that must be UTF-8 (forced, or with the mark).
std::optional<ConversionError> Detect(std::string& text, Encoding encoding, bool& utf8);

// Whether text is well-formed UTF-8 (ASCII included).
bool IsUtf8(std::string_view text);

// Code page 932 text in UTF-8, and back. A byte or character that the
// other lacks is kept as it stands. Throw std::runtime_error when the system
// cannot convert at all.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// Code page 932 text for a UTF-8 terminal: converted, CR LF turned into LF,
// and each byte that is not code page 932 shown as \xNN.
std::string TerminalText(std::string_view cp932);
// UTF-8 text for a UTF-8 terminal: CR LF turned into LF.
std::string TerminalTextOfUtf8(std::string_view utf8);

// Whether the character set of the user's locale is UTF-8.
bool LocaleIsUtf8();

}  // namespace frontend
