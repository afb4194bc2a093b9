/*
 * Turns directive text into numbers. ParseInteger and ParseReal check the syntax and give no value
 * on failure. The To… functions wrap them and throw a CompileError for bad syntax or for a value
 * outside the given bounds. Both parsers refuse texts longer than kLongestValue bytes.
 */
#include "numbers.h"

#include <cmath>
#include <cstdlib>

#include "errors.h"
#include "messages.h"
#include "platform.h"
#include "text.h"

namespace quavert {

namespace {

constexpr size_t kLongestValue = 255;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Any other character maps to 99, above every base, so the digit loop rejects it.
  return 99;
}

}  // namespace

std::optional<int32_t> ParseInteger(const std::string& text) {
  if (text.empty() || text.size() > kLongestValue) return std::nullopt;
  // Only leading blanks are skipped; a trailing blank reaches the digit loop and fails it.
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size()) {
    const char c = text[i];
    if (c == '$' || c == 'x' || c == 'X') {
      base = 16;
      ++i;
    } else if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
      base = 16;
      i += 2;
    } else if (c == '%') {
      base = 2;
      ++i;
    } else if (c == '&') {
      base = 8;
      ++i;
    }
  }
  // A text of only blanks, a sign or a prefix, such as "-" or "0x", has no digits and fails.
  if (i == text.size()) return std::nullopt;
  // Decimal stops at the int32 range, with one more allowed after a minus. Other bases take any
  // 32-bit pattern, so "$FFFFFFFF" gives -1, and so does "-$1". Checking after each digit keeps
  // magnitude at most 0xFFFFFFFF, so the next multiply cannot overflow 64 bits.
  const uint64_t limit = base == 10 ? (negative ? 2147483648u : 2147483647u) : 0xFFFFFFFFu;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i]);
    if (d >= base) return std::nullopt;
    magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (magnitude > limit) return std::nullopt;
  }
  uint32_t bits = static_cast<uint32_t>(magnitude);
  // Negating in unsigned arithmetic turns "-2147483648" into 0x80000000 without signed overflow.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

std::optional<double> ParseReal(const std::string& text) {
  if (text.empty() || text.size() > kLongestValue) return std::nullopt;
  if (text.find(',') != std::string::npos) return std::nullopt;
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  const std::string body = text.substr(begin, end - begin);
  size_t i = 0;
  bool negative = false;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
  // inf and nan match in any case after the sign, and the sign of nan is dropped.
  if (SameNoCase(std::string_view(body).substr(i), "inf")) {
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  if (SameNoCase(std::string_view(body).substr(i), "nan")) {
    return std::nan("");
  }
  // Digits are counted over the whole and fractional parts together, so "5." and ".5" both pass.
  size_t digits = 0;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;  // "", ".", "+." are no numbers
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != body.size()) return std::nullopt;
  // The trimmed body is handed over with its sign.
  return platform::ParseDecimal(body);
}

CompileError IntegerRangeError(int32_t min, int32_t max) { return CompileError(msg::IntegerOutOfRange, min, max); }

int32_t ToInteger(const std::string& text) {
  const std::optional<int32_t> value = ParseInteger(text);
  if (!value) throw CompileError(msg::InvalidInteger, text.c_str());
  return *value;
}

int32_t ToInteger(const std::string& text, int32_t min, int32_t max) {
  const int32_t value = ToInteger(text);
  if (value < min || value > max) throw IntegerRangeError(min, max);
  return value;
}

float ToReal(const std::string& text) {
  const std::optional<double> value = ParseReal(text);
  if (!value) throw CompileError(msg::InvalidFloat, text.c_str());
  return static_cast<float>(*value);
}

namespace {

CompileError RealRangeError(float min, float max) {
  // The %.f format takes doubles, and std::round makes whole numbers of bounds such as 0.5 and
  // 2.5, which become 1 and 3.
  return CompileError(msg::FloatOutOfRange, std::round(static_cast<double>(min)),
                             std::round(static_cast<double>(max)));
}

}  // namespace

float ToReal(const std::string& text, float min, float max) {
  const float value = ToReal(text);
  // Written as a negated "inside" test so that a not-a-number fails it too.
  if (!(value >= min && value <= max)) throw RealRangeError(min, max);
  return value;
}

float ToPositiveReal(const std::string& text) {
  const float value = ToReal(text);
  // Zero, negatives, infinities and not-a-number all fail; std::round leaves the upper bound
  // infinite.
  if (!(value > 0 && std::isfinite(value))) throw RealRangeError(0, INFINITY);
  return value;
}

}  // namespace quavert
