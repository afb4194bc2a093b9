// Writes compiler/cp932_table.cpp, the library's own table of code page 932,
// from the C library's conversion (the one the library used to call), so
// that every build converts the same way without it:
//   g++ -std=c++20 -O2 scripts/cp932_table.cpp -o cp932_table && ./cp932_table > compiler/cp932_table.cpp
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The one character that in converts to, or 0 when it converts to none.
uint32_t ToUnicode(iconv_t cd, const std::string& in) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* from = const_cast<char*>(in.data());
  size_t left = in.size();
  char32_t out[4];
  char* to = reinterpret_cast<char*>(out);
  size_t room = sizeof out;
  if (iconv(cd, &from, &left, &to, &room) == static_cast<size_t>(-1) || left != 0) return 0;
  if (sizeof out - room != sizeof(char32_t)) return 0;
  return out[0];
}

std::string FromUnicode(iconv_t cd, char32_t c) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* from = reinterpret_cast<char*>(&c);
  size_t left = sizeof c;
  char out[8];
  char* to = out;
  size_t room = sizeof out;
  if (iconv(cd, &from, &left, &to, &room) == static_cast<size_t>(-1) || left != 0) return {};
  return std::string(out, sizeof out - room);
}

}  // namespace

int main() {
  iconv_t toUnicode = iconv_open("UTF-32LE", "CP932");
  iconv_t fromUnicode = iconv_open("CP932", "UTF-32LE");
  if (toUnicode == reinterpret_cast<iconv_t>(-1) || fromUnicode == reinterpret_cast<iconv_t>(-1)) return 1;
  std::printf("// Code page 932 and Unicode, as the C library of the build machine converts\n");
  std::printf("// them. Made by scripts/cp932_table.cpp; do not edit.\n");
  std::printf("#include \"cp932_table.h\"\n\nnamespace quavert::cp932 {\n\n");
  // Single bytes.
  std::printf("const uint16_t kSingle[256] = {");
  for (int b = 0; b < 256; ++b)
    std::printf("%s0x%04X,", b % 12 == 0 ? "\n    " : " ", ToUnicode(toUnicode, std::string(1, static_cast<char>(b))));
  std::printf("\n};\n\n");
  // Double bytes: lead 0x81..0xFC, trail 0x40..0xFC.
  std::printf("const uint16_t kDouble[kLeads * kTrails] = {");
  int n = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      std::printf("%s0x%04X,", n++ % 12 == 0 ? "\n    " : " ", ToUnicode(toUnicode, pair));
    }
  std::printf("\n};\n\n");
  // Unicode to code page 932, sorted by code point.
  std::vector<std::pair<uint32_t, uint32_t>> back;
  for (char32_t c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string bytes = FromUnicode(fromUnicode, c);
    if (bytes.empty()) continue;
    uint32_t code = 0;
    for (unsigned char b : bytes) code = code << 8 | b;
    back.emplace_back(static_cast<uint32_t>(c), code);
  }
  std::printf("const Pair kFromUnicode[] = {");
  n = 0;
  for (const auto& [c, code] : back) std::printf("%s{0x%04X, 0x%04X},", n++ % 6 == 0 ? "\n    " : " ", c, code);
  std::printf("\n};\nconst size_t kFromUnicodeCount = %zu;\n\n}  // namespace quavert::cp932\n", back.size());
  return 0;
}
