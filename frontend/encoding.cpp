#include "encoding.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace frontend {

namespace {

// The C library's converters know code page 932 whole, with the NEC and IBM
// extensions and the JIS forms of the wave dash and its kin that input
// methods here write.
using Converter = std::unique_ptr<void, int (*)(iconv_t)>;

Converter Open(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error(std::string("this system cannot convert ") + from + " to " + to);
  return Converter(cd, iconv_close);
}

// Converts text into out. Where a sequence cannot be converted, stuck(rest,
// out) deals with the bytes that start rest and returns how many it took, or
// 0 to end the conversion there. Returns how far the text was taken.
template <class Stuck>
size_t Convert(iconv_t cd, std::string_view text, std::string& out, Stuck stuck) {
  size_t done = 0;
  char chunk[4096];
  while (done < text.size()) {
    char* in = const_cast<char*>(text.data() + done);  // iconv does not write it
    size_t left = text.size() - done;
    char* next = chunk;
    size_t room = sizeof chunk;
    const size_t r = iconv(cd, &in, &left, &next, &room);
    out.append(chunk, sizeof chunk - room);
    done = text.size() - left;
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    const size_t taken = stuck(text.substr(done), out);
    if (taken == 0) break;
    done += taken;
  }
  return done;
}

// Whether no byte has its top bit set, eight bytes at a time without a
// branch each: a song is mostly ASCII, and a large one is checked whole.
bool AllAscii(std::string_view text) {
  uint64_t bits = 0;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    bits |= word;
  }
  for (; i < text.size(); ++i) bits |= static_cast<uint8_t>(text[i]);
  return (bits & 0x8080808080808080u) == 0;
}

int LineAt(std::string_view text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
  }
  return line;
}

// Converts, keeping each sequence that cannot be as it stands: its first
// byte, then on.
std::string ConvertKeeping(const char* to, const char* from, std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  Convert(Open(to, from).get(), text, out, [](std::string_view at, std::string& kept) -> size_t {
    kept += at[0];
    return 1;
  });
  return out;
}

std::string WithoutCr(std::string_view text) {
  // CR and LF are the same bytes in both encodings, and never part of a character.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') out += text[i];
  return out;
}

}  // namespace

namespace {

// Where the first byte that starts no well-formed UTF-8 sequence stands;
// npos when there is none.
size_t FirstNonUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return i;
    uint32_t code = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const uint8_t next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      code = code << 6 | (next & 0x3F);
    }
    const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
    i += length;
  }
  return std::string_view::npos;
}

}  // namespace

bool IsUtf8(std::string_view text) { return AllAscii(text) || FirstNonUtf8(text) == std::string_view::npos; }

std::optional<ConversionError> Detect(std::string& text, Encoding encoding, bool& utf8) {
  utf8 = false;
  if (encoding == Encoding::Cp932) return std::nullopt;
  const bool bom = std::string_view(text).substr(0, 3) == "\xEF\xBB\xBF";
  const std::string_view rest = std::string_view(text).substr(bom ? 3 : 0);
  const size_t bad = AllAscii(rest) ? std::string_view::npos : FirstNonUtf8(rest);
  if (bad != std::string_view::npos) {
    if (encoding == Encoding::Auto && !bom) return std::nullopt;
    size_t lineStart = bad;
    while (lineStart > 0 && rest[lineStart - 1] != '\n' && rest[lineStart - 1] != '\r') --lineStart;
    int column = 1;  // the characters before it: each byte but a continuation starts one
    for (size_t i = lineStart; i < bad; ++i) column += (static_cast<uint8_t>(rest[i]) & 0xC0) != 0x80;
    return ConversionError{static_cast<uint8_t>(rest[bad]), LineAt(rest, bad), column};
  }
  if (bom) text.erase(0, 3);
  utf8 = true;
  return std::nullopt;
}

std::string Cp932ToUtf8(std::string_view cp932) { return ConvertKeeping("UTF-8", "CP932", cp932); }

std::string Utf8ToCp932(std::string_view utf8) {
  if (AllAscii(utf8)) return std::string(utf8);
  return ConvertKeeping("CP932", "UTF-8", utf8);
}

std::string TerminalTextOfUtf8(std::string_view utf8) { return WithoutCr(utf8); }

std::string TerminalText(std::string_view cp932) {
  std::string utf8;
  utf8.reserve(cp932.size() + cp932.size() / 2);
  Convert(Open("UTF-8", "CP932").get(), cp932, utf8, [](std::string_view at, std::string& out) -> size_t {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<uint8_t>(at[0]));
    out += escape;
    return 1;
  });
  return WithoutCr(utf8);
}

bool LocaleIsUtf8() {
  setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
  setlocale(LC_CTYPE, "C");  // the rest of the program works on bytes
  return utf8;
}

}  // namespace frontend
