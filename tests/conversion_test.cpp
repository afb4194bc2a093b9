// Directive values turned into numbers: what is accepted, what is stored in
// the project file, and the exact error lines for the rest.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "support.h"

using namespace qt;

namespace {

// Builds the expected not-an-integer line: the raw value between the bracket marks, the whole text
// passed through Sjis like every expected message.
std::string NotInteger(const std::string& text) {
  return Sjis(u8"「") + text + Sjis(u8"」は整数ではありません。");
}
std::string NotReal(const std::string& text) {
  return Sjis(u8"「") + text + Sjis(u8"」は実数ではありません。");
}
// Callers pass bounds already through Sjis, since they hold the full-width tilde.
std::string Range(const std::string& bounds) {
  return bounds + Sjis(u8" の範囲で指定してください。");
}

// MasterV5 is 15 bytes with the tempo as a float at offset 3; -1 marks a missing or odd-sized
// chunk, so the comparison fails instead of reading past the body.
float TempoOf(const Project& p) {
  const Chunk* master = p.Find("MasterV5");
  return master != nullptr && master->body.size() == 15 ? FloatAt(master->body, 3) : -1.0f;
}

// #pversion carries the value into the version word with no range, so only the syntax decides.
TEST(Conversion, IntegerSyntaxThroughPversion) {
  // The value may be 255 bytes long, leading zeros included; one more byte is refused.
  const std::string longOk = std::string(254, '0') + "7";  // 255 bytes
  const std::string longBad = std::string(255, '0') + "7";  // 256 bytes
  struct Case {
    std::string text;
    bool ok;
    int32_t value;
  };
  // Prefixes $, x, X, 0x and 0X read hex, % binary and & octal, and a sign may come first. Hex
  // reads up to 32 bits as a bit pattern, so $FFFFFFFF is -1, while decimal must fit the signed
  // 32-bit range; a digit outside its base, a bare prefix or sign, an exponent or a point is no
  // integer.
  const std::vector<Case> cases = {
      {"$1E0", true, 480},          {"0480", true, 480},
      {"+7", true, 7},              {"-0", true, 0},
      {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN},
      {"2147483648", false, 0},     {"-2147483649", false, 0},
      {"$FFFFFFFF", true, -1},      {"-$1", true, -1},
      {"+$10", true, 16},           {"$100000000", false, 0},
      {"x1f", true, 31},            {"X1F", true, 31},
      {"0x10", true, 16},           {"0X10", true, 16},
      {"%1010", true, 10},          {"&17", true, 15},
      {"%2", false, 0},             {"&8", false, 0},
      {"12a", false, 0},            {"1.5", false, 0},
      {"1 2", false, 0},            {"--1", false, 0},
      {"+", false, 0},              {"$", false, 0},
      {"0x", false, 0},             {"1e2", false, 0},
      {longOk, true, 7},            {longBad, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string mml = "#pversion " + c.text;
    if (c.ok)
      EXPECT_EQ(Clean(mml).version, c.value);
    else
      ExpectError(mml, NotInteger(c.text));
  }
}

TEST(Conversion, IntegerValueEndsAtTheLineButIncludesComments) {
  // The value is everything up to the line end, comment markers included.
  ExpectError("#timebase 960 // x", NotInteger("960 // x"));
  // The last argument is the line of the error, here the second.
  ExpectError("c\n#timebase 960 /* x */\nc", NotInteger("960 /* x */"), 2);
  // An empty value (also one of blanks only) is no number.
  ExpectError("#timebase", NotInteger(""));
  ExpectError("#keyshift  \t ", NotInteger(""));
  ExpectError("#voice-basekey\r\n", NotInteger(""));
  // Surrounding blanks are no part of the value.
  EXPECT_EQ(Clean("#pversion \t 77 \t").version, 77);
}

// A directive line, and the bounds of the range error it gives ("" when its
// value passes).
struct RangeCase {
  std::string mml;
  std::string bounds;
};

// An empty bounds string means the line must compile through Clean; any other is turned into the
// expected range message.
void ExpectRanges(const std::vector<RangeCase>& cases) {
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.mml);
    if (c.bounds.empty())
      Clean(c.mml);
    else
      ExpectError(c.mml, Range(Sjis(c.bounds)));
  }
}

// Both ends pass: 1 and 32767 for the timebase and its other name clock, 1 and 127 for beat, 0 and
// 7 for voice-options.
TEST(Conversion, IntegerRangesAreInclusive) {
  ExpectRanges({
      {"#timebase 0", "1～32767"},  {"#clock 32768", "1～32767"},
      {"#timebase 1", ""},          {"#clock 32767", ""},
      {"#timebase -1", "1～32767"}, {"#beat 0", "1～127"},
      {"#beat 128", "1～127"},      {"#beat 127", ""},
      {"#vadd 0", "1～2147483647"}, {"#vadd 2147483647", ""},
      {"#voice-options 8", "0～7"}, {"#voice-options -1", "0～7"},
      {"#voice-options 0", ""},     {"#voice-options 7", ""},
  });
}

// A real is an optional sign, digits with a point on either side, and an optional signed exponent.
// inf and nan in any case are read but fail the range; infinity, commas, hex and $ are no reals.
// 0.5 passes and 0.4 fails though the message prints 1, and 1e39 overflows the single to infinity.
TEST(Conversion, RealSyntaxThroughTempo) {
  enum Kind { kOk, kNotReal, kOutOfRange };
  struct Case {
    std::string text;
    Kind kind;
    float value;
  };
  const std::vector<Case> cases = {
      {"1.5", kOk, 1.5f},        {".5", kOk, 0.5f},       {"5.", kOk, 5.0f},
      {"1e2", kOk, 100.0f},      {"1E+2", kOk, 100.0f},   {"5e-1", kOk, 0.5f},
      {"+120.25", kOk, 120.25f}, {"0.5", kOk, 0.5f},      {"1000", kOk, 1000.0f},
      {"0150", kOk, 150.0f},     {"0.4", kOutOfRange, 0}, {"1000.001", kOutOfRange, 0},
      {"-120", kOutOfRange, 0},  {"1e39", kOutOfRange, 0}, {"inf", kOutOfRange, 0},
      {"-INF", kOutOfRange, 0},  {"+Inf", kOutOfRange, 0}, {"nan", kOutOfRange, 0},
      {"-NaN", kOutOfRange, 0},  {"1,5", kNotReal, 0},    {"1,", kNotReal, 0},
      {".", kNotReal, 0},        {"+.", kNotReal, 0},     {"-.", kNotReal, 0},
      {"1e", kNotReal, 0},       {"1e+", kNotReal, 0},    {"e2", kNotReal, 0},
      {"1.5x", kNotReal, 0},     {"1..5", kNotReal, 0},   {"infinity", kNotReal, 0},
      {"0x10", kNotReal, 0},     {"$10", kNotReal, 0},    {"1 2", kNotReal, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string mml = "#tempo " + c.text;
    switch (c.kind) {
      case kOk:
        EXPECT_EQ(TempoOf(Clean(mml)), c.value);
        break;
      case kNotReal:
        ExpectError(mml, NotReal(c.text));
        break;
      case kOutOfRange:
        ExpectError(mml, Range(Sjis(u8"1～1000")));
        break;
    }
  }
  // An empty value and a trailing comment give the same not-a-real error as any other bad text.
  ExpectError("#tempo", NotReal(""));
  ExpectError("#tempo 120 // fast", NotReal("120 // fast"));
}

TEST(Conversion, RealRangesPrintRoundedBoundsAndTestTheSingleValue) {
  ExpectRanges({
      {"#delay-quant 100.01", "0～100"},    {"#delay-quant -0.01", "0～100"},
      {"#delay-freq nan", "0～100"},        {"#delay-freq -inf", "0～100"},
      {"#delay-quant 0", ""},               {"#delay-freq 100", ""},
      {"#overdrive-cut 49.9", "50～100"},   {"#overdrive-cut 99.91", "50～100"},
      {"#overdrive-cut NAN", "50～100"},    {"#overdrive-cut 99.90000001", ""},
      {"#overdrive-cut 50", ""},            {"#overdrive-amp 0.09", "0～8"},
      {"#overdrive-amp 8.01", "0～8"},      {"#overdrive-amp 0.1", ""},
      {"#overdrive-amp 8", ""},             {"#overdrive-amp Inf", "0～8"},
  });
}

TEST(Conversion, StoredRealsAreSinglePrecision) {
  // 99.90000001 rounds to the bound's own single value and is stored as it.
  const Project p = Clean(
      "#overdrive-cut 99.90000001\n#overdrive-amp 0.1\n#overdrive-add\n"
      "#delay-quant 0\n#delay-freq 100\n#delay-add");
  const Chunk* over = p.Find("effeOVER");
  ASSERT_NE(over, nullptr);
  // After the two zero 16-bit fields come the cut and amp singles, then a zero single.
  EXPECT_EQ(over->body, Le16(0) + Le16(0) + LeFloat(99.9f) + LeFloat(0.1f) + LeFloat(0.0f));
  const Chunk* delay = p.Find("effeDELA");
  ASSERT_NE(delay, nullptr);
  // The delay body ends with the quant and frequency singles.
  EXPECT_EQ(delay->body, Le16(0) + Le16(0) + LeFloat(0.0f) + LeFloat(100.0f));
  EXPECT_EQ(TempoOf(Clean("#tempo 0.1e4")), 1000.0f);
  // The stored tempo equals the single nearest the text, not the double.
  EXPECT_EQ(TempoOf(Clean("#tempo 123.456789")), 123.456789f);
}

// The tuning factor of a voice takes a finite real above 0, stored as read:
// the player walks through the voice's samples with a step it scales. The
// range error shows 0 and inf, both left out.
TEST(Conversion, TuningFactorIsAFiniteRealAboveZero) {
  // The voice file makes a matePTN chunk exist, whose single at offset 8 holds the tuning factor.
  const std::string noise = std::string(QUAVERT_TEST_FIXTURES) + "/hat.ptnoise";
  struct Case {
    std::string text;
    float value;
  };
  // 1e-45 rounds to the smallest nonzero single and 3.4e38 stays below the single maximum, so both
  // are kept.
  const std::vector<Case> stored = {
      {"1e-3", 1e-3f}, {"0.5", 0.5f}, {"3.4e38", 3.4e38f}, {"+7", 7.0f}, {"1e-45", 1e-45f},
  };
  for (const Case& c : stored) {
    SCOPED_TRACE(c.text);
    const Project p = Clean("#voice-correct " + c.text + "\n#voice " + noise);
    const Chunk* voice = p.Find("matePTN ");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(FloatAt(voice->body, 8), c.value);
  }
  // A value that becomes 0 or infinity as a 32-bit float is refused too.
  for (const std::string text : {"0", "-0", "-2.5", "-1e-3", "nan", "-NaN", "inf", "-Inf", "1e39", "1e-50"}) {
    SCOPED_TRACE(text);
    ExpectError("#voice-correct " + text + "\n#voice " + noise, Range(Sjis(u8"0～inf")));
  }
  // A comma is no decimal point, and a lone point has no digits.
  ExpectError("#voice-correct 1,0", NotReal("1,0"));
  ExpectError("#voice-correct .", NotReal("."));
}

}  // namespace
