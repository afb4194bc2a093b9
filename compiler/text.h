// Byte-text helpers. Texts are code page 932 bytes; only ASCII letters fold.
#pragma once

#include <cstdarg>
#include <cstdint>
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
// (".mml", "dir/.mml"). Whole characters are walked, so the second byte of a
// double-byte character is never taken for a backslash.
std::string ProjectFileName(const std::string& name);

}  // namespace quavert
