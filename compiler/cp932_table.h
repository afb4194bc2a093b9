// The library's own table of code page 932: every build converts the same
// way, with no conversion of the system's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quavert::cp932 {

inline constexpr int kLeadFirst = 0x81;
inline constexpr int kLeads = 0xFC - kLeadFirst + 1;
inline constexpr int kTrails = 0xFC - 0x40 + 1;

// The code point of each single byte, 0 where the byte is none alone.
extern const uint16_t kSingle[256];
// The code point of each double byte lead * trail, 0 where none.
extern const uint16_t kDouble[kLeads * kTrails];

// A code point and its code page 932 bytes (one byte, or lead << 8 | trail).
struct Pair {
  uint16_t Unicode;
  uint16_t Code;
};
extern const Pair kFromUnicode[];  // sorted by code point
extern const size_t kFromUnicodeCount;

}  // namespace quavert::cp932
