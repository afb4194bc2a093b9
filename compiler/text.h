// Byte-text helpers. Texts are code page 932 bytes; only ASCII letters fold.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quavert {

inline bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Bytes that open a double-byte character of code page 932.
inline bool IsLeadByte(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The length of the well-formed UTF-8 sequence that starts text, or 0 (an
// empty text, a stray byte, an overlong form, a surrogate, past U+10FFFF).
size_t Utf8Length(std::string_view text);
// Whether the text is UTF-8 rather than code page 932: it starts with the
// byte order mark, or it is well-formed UTF-8 and not only ASCII.
bool LooksLikeUtf8(std::string_view text);

// Whether a and b are equal when ASCII letters are compared without case.
bool SameNoCase(std::string_view a, std::string_view b);

// The text without the bytes 0x00 to 0x20 at either end.
std::string TrimControls(std::string_view s);

// Cuts text at every occurrence of delimiter; pieces are not trimmed. An
// empty text has no pieces.
std::vector<std::string> SplitText(const std::string& text, const std::string& delimiter);

// printf-style formatting into a byte string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

// The name with its extension replaced by ".ptcop". The last point, backslash,
// slash or colon decides: a point cuts the name unless it starts a file name
// (".mml", "dir/.mml"). Whole characters of code page 932 are walked, so the
// second byte of a double-byte character is never taken for a backslash;
// a UTF-8 name (doubleBytes false) is walked byte by byte.
std::string ProjectFileName(const std::string& name, bool doubleBytes = true);

}  // namespace quavert

namespace quavert {

// --- code page 932 and UTF-8, by the library's own table ---

// The UTF-8 form of a code page 932 text, or nothing when a byte of it is
// not code page 932.
std::optional<std::string> Utf8FromCp932(std::string_view text);
// A UTF-8 text in code page 932: a character that code page 932 lacks
// becomes '?', and bytes that are not UTF-8 stay as they are.
std::string Cp932FromUtf8(std::string_view text);

// A UTF-8 text made code page 932 for the reader, with what it takes to go
// back. A character that code page 932 lacks (or a byte that is not UTF-8)
// stands as a character of the user-defined area, one for each different
// one, so that it is read as one character, can be named in a message and
// goes back as it was.
struct Substitute {
  uint16_t Code;     // the user-defined character, lead << 8 | trail
  std::string Utf8;  // the character it stands for
};
struct ReadableText {
  std::string Text;                      // code page 932
  std::vector<uint32_t> Origin;          // the given text's offset of each byte of Text, and of its end
  std::vector<Substitute> Substitutes;
  bool Same = false;                     // the given text is ASCII: Text and Origin are left empty
};
// A leading byte order mark is left out.
ReadableText ReadableFromUtf8(std::string_view utf8);
// Whether every byte is below 0x80.
bool IsAscii(std::string_view text);
// The substitute that the two bytes at text[at] are, if any.
const Substitute* SubstituteAt(std::string_view text, size_t at, const std::vector<Substitute>& substitutes);
// Code page 932 text back in UTF-8, substitutes as they were.
std::string Utf8Back(std::string_view cp932, const std::vector<Substitute>& substitutes);

}  // namespace quavert
