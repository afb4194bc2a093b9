// Directive values as numbers: parsing, and conversion with range errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "errors.h"

namespace quavert {

// Integer syntax: optional blanks and sign, a base prefix ($ x X 0x 0X hex,
// % binary, & octal) and digits. None when the text is no 32-bit integer.
std::optional<int32_t> ParseInteger(const std::string& text);

// Real syntax: decimal with optional fraction and exponent, or inf/nan.
std::optional<double> ParseReal(const std::string& text);

// The value of text, or a CompileError saying why it is none; the bounded
// forms also raise the range error outside min..max.
int32_t ToInteger(const std::string& text);
int32_t ToInteger(const std::string& text, int32_t min, int32_t max);
float ToReal(const std::string& text);
float ToReal(const std::string& text, float min, float max);
// A finite real greater than 0; the range error shows the bounds as 0 and
// inf, both left out.
float ToPositiveReal(const std::string& text);

// The range error for integers; also raised by commands with a range.
CompileError IntegerRangeError(int32_t min, int32_t max);

}  // namespace quavert
