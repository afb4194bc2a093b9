/*
 * Converts text between code page 932 and UTF-8, and supplies small byte-string helpers.
 * Utf8Length checks one UTF-8 sequence; LooksLikeUtf8, Cp932FromUtf8 and ReadableFromUtf8 walk
 * text with it, while DecodeCp932 and the cp932 tables handle the other direction.
 * ReadableFromUtf8 gives each character that code page 932 lacks a user-defined code, recorded in
 * Substitutes. It also fills Origin with each output byte's input offset. Utf8Back takes those
 * Substitutes to restore the original characters.
 */
#include "text.h"

#include <algorithm>
#include <cstdio>

#include "cp932_table.h"

namespace quavert {

size_t Utf8Length(std::string_view text) {
  if (text.empty()) return 0;
  const auto at = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = at(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The lead byte narrows only the second byte's range; for example, E0 needs A0..BF, so the
  // overlong E0 80 80 is refused.
  uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The size test comes first, so a cut-off sequence such as a lone C3 returns 0 without reading
  // past the end.
  if (text.size() < length || at(1) < low || at(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  return length;
}

bool LooksLikeUtf8(std::string_view text) {
  // A byte order mark decides alone, even if later bytes are not UTF-8.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return true;
  bool multiByte = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(text.substr(i));
    if (length == 0) return false;
    multiByte = multiByte || length > 1;
    i += length;
  }
  // An empty or all-ASCII text gives false, since only a multi-byte character tells UTF-8 apart.
  return multiByte;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string TrimControls(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<uint8_t>(s[b]) <= 0x20) ++b;
  while (e > b && static_cast<uint8_t>(s[e - 1]) <= 0x20) --e;
  // A text made only of such bytes gives an empty string.
  return std::string(s.substr(b, e - b));
}

std::vector<std::string> SplitText(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> pieces;
  // With an empty delimiter, a non-empty text comes back whole as one piece.
  if (text.empty() || delimiter.empty()) {
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(delimiter, start);
    if (at == std::string::npos) break;
    pieces.push_back(text.substr(start, at - start));
    start = at + delimiter.size();
  }
  // The piece after the last delimiter is always added, so "a," split at "," gives "a" and "".
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string FormatV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char small[256];
  // The copy is used up here, which leaves args intact for the second call.
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  // One byte more for vsnprintf's terminator, dropped by the resize; a 300-byte result gets a
  // 301-byte buffer.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatV(format, args);
  va_end(args);
  return out;
}

std::string ProjectFileName(const std::string& name, bool doubleBytes) {
  size_t last = std::string::npos;
  bool pointStartsName = false;
  uint8_t previous = 0;  // previous character when single-byte, else 0
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(name[i]);
    // A lead byte in the last position has no trail and is taken as a single byte. After a
    // double-byte character, previous is 0, so a following point is not taken to start a name.
    if (doubleBytes && IsLeadByte(c) && i + 1 < name.size()) {
      ++i;
      previous = 0;
      continue;
    }
    if (c == '.' || c == '\\' || c == '/' || c == ':') {
      last = i;
      pointStartsName = i == 0 || previous == '\\' || previous == '/';
    }
    previous = c;
  }
  std::string result = name;
  // "song.mml" gives "song.ptcop", ".mml" gives ".mml.ptcop", and "a.b/song" gives
  // "a.b/song.ptcop" because the slash comes last.
  if (last != std::string::npos && name[last] == '.' && !pointStartsName) result.resize(last);
  return result + ".ptcop";
}

}  // namespace quavert

namespace quavert {

namespace {

// The code point of the character at text[i], with its length in bytes; 0
// when no character of code page 932 starts there.
uint32_t DecodeCp932(std::string_view text, size_t i, size_t& length) {
  const uint8_t lead = static_cast<uint8_t>(text[i]);
  if (lead == 0) {
    length = 1;
    return 0;  // NUL is the only byte whose code point is 0
  }
  if (IsLeadByte(lead) && i + 1 < text.size()) {
    const uint8_t trail = static_cast<uint8_t>(text[i + 1]);
    length = 2;
    // A bad trail still consumes both bytes, so the caller moves past the pair.
    if (trail < 0x40 || trail > 0xFC) return 0;
    // The row is the lead's distance from kLeadFirst, kTrails entries long, and the column is the
    // trail minus 0x40.
    return cp932::kDouble[(lead - cp932::kLeadFirst) * cp932::kTrails + (trail - 0x40)];
  }
  length = 1;
  return cp932::kSingle[lead];
}

// For example, U+3042 is under 0x10000 and is written as E3 81 82.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point of a well-formed UTF-8 sequence of `length` bytes.
uint32_t DecodeUtf8(std::string_view s, size_t length) {
  const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(s[i])); };
  switch (length) {
    case 1:
      return at(0);
    case 2:
      return (at(0) & 0x1F) << 6 | (at(1) & 0x3F);
    case 3:
      return (at(0) & 0x0F) << 12 | (at(1) & 0x3F) << 6 | (at(2) & 0x3F);
    default:
      return (at(0) & 0x07) << 18 | (at(1) & 0x3F) << 12 | (at(2) & 0x3F) << 6 | (at(3) & 0x3F);
  }
}

// The code page 932 bytes of a code point, or nothing.
std::optional<uint16_t> EncodeCp932(uint32_t c) {
  // ASCII skips the table and encodes as itself.
  if (c < 0x80) return static_cast<uint16_t>(c);
  if (c > 0xFFFF) return std::nullopt;
  const cp932::Pair* begin = cp932::kFromUnicode;
  const cp932::Pair* end = begin + cp932::kFromUnicodeCount;
  const cp932::Pair* found =
      std::lower_bound(begin, end, c, [](const cp932::Pair& p, uint32_t v) { return p.Unicode < v; });
  if (found == end || found->Unicode != c) return std::nullopt;
  return found->Code;
}

void AppendCode(std::string& out, uint16_t code) {
  // A code above 0xFF is written lead byte first, then trail; a smaller one is written as one
  // byte.
  if (code > 0xFF) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

// The user-defined area of code page 932: 0xF040 to 0xF9FC, 188 characters a
// lead byte (trail bytes 0x40 to 0xFC but 0x7F).
constexpr size_t kUserDefined = 10 * 188;
uint16_t UserDefined(size_t k) {
  // For example, k = 63 gives trail 0x7F, which is skipped to 0x80, so the code is 0xF080; k = 188
  // gives 0xF140.
  const size_t trail = 0x40 + k % 188;
  return static_cast<uint16_t>((0xF0 + k / 188) << 8 | (trail >= 0x7F ? trail + 1 : trail));
}

}  // namespace

std::optional<std::string> Utf8FromCp932(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length;
    const uint32_t c = DecodeCp932(text, i, length);
    // A 0 from any byte other than NUL means no character was found, and the whole conversion
    // fails.
    if (c == 0 && text[i] != '\0') return std::nullopt;
    AppendUtf8(out, c);
    i += length;
  }
  return out;
}

std::string Cp932FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(text.substr(i));
    if (length == 0) {
      // A byte that is not UTF-8 is copied through unchanged and advances one byte.
      out += text[i++];
      continue;
    }
    if (const std::optional<uint16_t> code = EncodeCp932(DecodeUtf8(text.substr(i), length)))
      AppendCode(out, *code);
    else
      out += '?';
    i += length;
  }
  return out;
}

bool IsAscii(std::string_view text) {
  uint8_t bits = 0;
  // The bits are ORed together, so the top bit is set only if some byte is 0x80 or above.
  for (const char c : text) bits |= static_cast<uint8_t>(c);
  return bits < 0x80;
}

ReadableText ReadableFromUtf8(std::string_view utf8) {
  ReadableText r;
  // Most songs are ASCII, which both encodings write alike.
  if (IsAscii(utf8)) {
    r.Same = true;
    return r;
  }
  // After a byte order mark is skipped, offsets still count from the given text's start, so Origin
  // includes the mark.
  const size_t start = utf8.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  r.Text.reserve(utf8.size());
  r.Origin.reserve(utf8.size() + 1);
  // The user-defined characters the text writes itself stand for no other.
  std::vector<bool> taken(kUserDefined);
  for (size_t i = start; i < utf8.size();) {
    // Taking the maximum with 1 makes an invalid byte a one-byte character, so the loop always
    // advances.
    const size_t length = std::max<size_t>(Utf8Length(utf8.substr(i)), 1);
    if (length > 1) {
      const uint32_t c = DecodeUtf8(utf8.substr(i), length);
      // Private-use U+E000 + k written in the text marks index k, so k is never handed to a
      // different character.
      if (c >= 0xE000 && c < 0xE000 + kUserDefined) taken[c - 0xE000] = true;
    }
    i += length;
  }
  size_t next = 0;
  for (size_t i = start; i < utf8.size();) {
    const size_t length = std::max<size_t>(Utf8Length(utf8.substr(i)), 1);
    std::optional<uint16_t> code;
    // Only a well-formed sequence is encoded; an invalid byte keeps no code and is substituted
    // like a missing character.
    if (Utf8Length(utf8.substr(i)) > 0) code = EncodeCp932(DecodeUtf8(utf8.substr(i), length));
    if (!code) {
      const std::string_view character = utf8.substr(i, length);
      // A character seen before reuses its earlier code, so repeats map to one substitute.
      const auto known = std::find_if(r.Substitutes.begin(), r.Substitutes.end(),
                                      [&](const Substitute& s) { return s.Utf8 == character; });
      if (known != r.Substitutes.end()) {
        code = known->Code;
      } else {
        while (next < kUserDefined && taken[next]) ++next;
        if (next < kUserDefined) {
          code = UserDefined(next);
          taken[next] = true;
          r.Substitutes.push_back({*code, std::string(character)});
        } else {
          // Once all 1880 codes are used, '?' stands in and has no Substitute to go back through.
          code = '?';
        }
      }
    }
    const size_t before = r.Text.size();
    AppendCode(r.Text, *code);
    // Both bytes of a two-byte code record the same input offset, that of their character.
    for (size_t b = before; b < r.Text.size(); ++b) r.Origin.push_back(static_cast<uint32_t>(i));
    i += length;
  }
  // Adding the end offset makes Origin one entry longer than Text.
  r.Origin.push_back(static_cast<uint32_t>(utf8.size()));
  return r;
}

const Substitute* SubstituteAt(std::string_view text, size_t at, const std::vector<Substitute>& substitutes) {
  // A substitute needs two bytes, so the last byte of the text never starts one.
  if (substitutes.empty() || at + 1 >= text.size()) return nullptr;
  const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(text[at]) << 8 | static_cast<uint8_t>(text[at + 1]));
  for (const Substitute& s : substitutes)
    if (s.Code == code) return &s;
  return nullptr;
}

std::string Utf8Back(std::string_view cp932, const std::vector<Substitute>& substitutes) {
  std::string out;
  out.reserve(cp932.size() + cp932.size() / 2);
  for (size_t i = 0; i < cp932.size();) {
    // i is always at a character's start here. The lead-byte test keeps a single byte followed by
    // another from being read as a code, and the mask turns a negative char into 0..255.
    if (const Substitute* s = SubstituteAt(cp932, i, substitutes); s != nullptr && IsLeadByte(cp932[i] & 0xFF)) {
      out += s->Utf8;
      i += 2;
      continue;
    }
    size_t length;
    const uint32_t c = DecodeCp932(cp932, i, length);
    if (c == 0 && cp932[i] != '\0')
      out.append(cp932.substr(i, length));  // no character: the bytes as they stand
    else
      AppendUtf8(out, c);
    i += length;
  }
  return out;
}

}  // namespace quavert
