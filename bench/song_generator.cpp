#include "song_generator.h"

#include <cstdint>
#include <cstdio>

namespace {

// One pass of a unit's repeat body: 14 notes giving 37 events (two of them
// in slur chains) plus 3 control events, 40 events in all.
const char* const kBody =
    "c8 d8 e8^16 f16 g4 a8& b8 > c4 < b8&b8 a4. g8 r8 e-8 f+8 v+ P64 V100 @1\n";
constexpr long kEventsPerPass = 40;

constexpr int kUnits = 50;

// A fixed sequence, so that every run and every machine gets the same song.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t Below(uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 16) % n;
  }

 private:
  uint32_t state_;
};

// Writes one unit's notes. Every note makes a key, an on and a velocity
// event (3); a slur chain of k notes of distinct keys makes one note and a
// key event at each change (3 + k - 1); a rest makes none.
class UnitWriter {
 public:
  UnitWriter(std::string& out, uint32_t seed) : out_(out), random_(seed) {}

  void Write(long events) {
    long left = events;
    // Every step makes at most 5 events, so 4 to 8 remain at the end (fewer
    // only for a tiny song), made exactly by a slur chain and plain notes,
    // or by volume events where no chain fits.
    while (left >= 9) left -= Step();
    if (left % 3 == 1 && left >= 4) left -= Slur(2);
    if (left % 3 == 2 && left >= 5) left -= Slur(3);
    for (; left % 3 != 0; --left) out_ += " V100";
    while (left > 0) left -= Plain();
    out_ += '\n';
  }

 private:
  long Step() {
    Separate();
    const uint32_t kind = random_.Below(16);
    if (kind < 7) return Plain();
    if (kind < 9) return Tied();
    if (kind < 12) return Slur(2 + random_.Below(2));
    if (kind < 14) {
      out_ += 'r';
      Length();
      return 0;
    }
    // An octave step, kept within three octaves.
    if (octave_ < 2 && random_.Below(2) == 0) {
      out_ += '>';
      ++octave_;
    } else if (octave_ > 0) {
      out_ += '<';
      --octave_;
    } else {
      out_ += '>';
      ++octave_;
    }
    return 0;
  }

  // Blanks, bar lines and line breaks between notes, as people write them.
  void Separate() {
    if (++tokens_ % 24 == 0) {
      out_ += '\n';
      return;
    }
    const uint32_t k = random_.Below(8);
    if (k == 0) out_ += " | ";
    else if (k < 4) out_ += ' ';
  }

  void Letter() { out_ += static_cast<char>('a' + random_.Below(7)); }

  void Length() {
    static const char* const kLengths[] = {"", "", "", "4", "8", "16", "8.", "2", "%120", "4.", "32"};
    out_ += kLengths[random_.Below(sizeof kLengths / sizeof kLengths[0])];
  }

  long Plain() {
    Letter();
    static const char* const kAccidentals[] = {"", "", "", "", "+", "-", "*"};
    out_ += kAccidentals[random_.Below(sizeof kAccidentals / sizeof kAccidentals[0])];
    Length();
    return 3;
  }

  long Tied() {
    Letter();
    static const char* const kTies[] = {"4^8", "^", "^^", "8^16", "2^4"};
    out_ += kTies[random_.Below(sizeof kTies / sizeof kTies[0])];
    return 3;
  }

  // k notes of distinct letters, slurred: their keys differ.
  long Slur(uint32_t k) {
    const uint32_t first = random_.Below(7);
    for (uint32_t i = 0; i < k; ++i) {
      if (i > 0) out_ += '&';
      out_ += static_cast<char>('a' + (first + i * 3) % 7);
      Length();
    }
    return 3 + static_cast<long>(k) - 1;
  }

  std::string& out_;
  Random random_;
  int octave_ = 1;
  long tokens_ = 0;
};

}  // namespace

std::string GenerateSong(long events) {
  std::string mml =
      "#title Benchmark\n#tempo 150\n#timebase 480\n#beat 4\n#vadd 4\n"
      "#comment generated\n// a large song\n";
  const long passes = events / kEventsPerPass / kUnits;
  for (int u = 0; u < kUnits; ++u) {
    char head[96];
    std::snprintf(head, sizeof head, "U%d o%d l8 v96 q85 t%d\n[%ld ", u, 3 + u % 3, u % 5, passes);
    mml += head;
    mml += kBody;
    mml += "]\n";
  }
  return mml;
}

std::string GenerateWrittenSong(long events) {
  std::string mml =
      "#title Written out\n#tempo 150\n#timebase 480\n#beat 4\n"
      "#comment generated, every note written out\n// a large song\n";
  mml.reserve(static_cast<size_t>(events) * 2);
  for (int u = 0; u < kUnits; ++u) {
    // The events shared out evenly, the first units taking the remainder.
    const long share = events / kUnits + (u < events % kUnits ? 1 : 0);
    char head[64];
    std::snprintf(head, sizeof head, "U%d o%d l8 v%d q%d\n", u, 3 + u % 3, 80 + u % 40, 70 + u % 25);
    mml += head;
    UnitWriter(mml, 2654435761u * static_cast<uint32_t>(u + 1)).Write(share);
  }
  return mml;
}
