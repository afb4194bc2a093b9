// Rendered sound checked against what was written, through the pxtone
// playback library: pitch, transposition, level, pan, rests, the song's
// length and its loop. Skipped where the player is not built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "measure.h"
#include "support.h"
#if QUAVERT_HAS_PLAYER
#include "render.h"
#endif

using namespace qt;

namespace {

const std::string kFixtures = QUAVERT_TEST_FIXTURES;

class Sound : public testing::Test {
 protected:
  void SetUp() override {
    if (!PlayerBuilt()) GTEST_SKIP() << PlayerMissing();
  }
};

#if QUAVERT_HAS_PLAYER

// The song's samples (interleaved when stereo), rendered from its project.
std::vector<int16_t> Render(const std::string& mml, int32_t channels = 1, player::Span span = {}) {
  const Outcome o = Compile(mml);
  EXPECT_EQ(o.result, crOk) << mml;
  if (!o.written) return {};
  return player::RenderAll(o.file, {kRate, channels}, span);
}

// The pitch of a song's first second (from 0.2 s on, past the attack).
double PitchOf(const std::string& mml) { return Pitch(Slice(Render(mml), 0.2, 0.45)); }

std::string Voice(const std::string& file) { return "#voice " + kFixtures + "/" + file + "\n"; }

const std::string kSine = "#tempo 120\n" + Voice("sine.ptvoice") + "U0 @0 l2 ";

TEST_F(Sound, IntervalsAreEqualTempered) {
  const double a = PitchOf(kSine + "o4 a");
  ASSERT_GT(a, 0);
  const struct {
    std::string notes;
    double cents;
  } cases[] = {
      {"o5 a", 1200},         {"o4 > a", 1200},      {"o4 < a", -1200},    {"o3 a", -1200},
      {"o5 e", 700},          {"o4 d", -700},        {"o4 a+", 100},       {"o4 b-", 100},
      {"o4 a-", -100},        {"o4 a++", 200},       {"o4 b", 200},        {"o5 c", 300},
      {"$F+a o4 a", 100},     {"$F+a o4 a*", 0},     {"$F-b o4 b", 100},   {"o4 `a", 1200},
      {"o4 \"a", -1200},       {"K1 o4 a", 100},      {"K-2 o4 a", -200},   {"K12 o4 a", 1200},
      {"p128 o4 a", 50},      {"p-64 o4 a", -25},    {"p256 o4 a", 100},   {"$K- K5 o4 a", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notes);
    EXPECT_NEAR(Cents(PitchOf(kSine + c.notes), a), c.cents, 5);
  }
  // Directives move every later note the same way.
  const std::string tuned = "#tempo 120\n" + Voice("sine.ptvoice");
  EXPECT_NEAR(Cents(PitchOf("#keyshift 3\n" + tuned + "U0 @0 l2 o4 a"), a), 300, 5);
  EXPECT_NEAR(Cents(PitchOf("#keyshift -12\n" + tuned + "U0 @0 l2 o4 a"), a), -1200, 5);
  EXPECT_NEAR(Cents(PitchOf("#finetune 64\n" + tuned + "U0 @0 l2 o4 a"), a), 25, 5);
}

// o4 a sounds at a pitch set by the voice's basic key; pinned once per voice.
TEST_F(Sound, AbsolutePitchOfEachVoice) {
  const struct {
    std::string voice;
    double hz;
  } cases[] = {
      {"sine.ptvoice", 220.5},
      {"organ_env.ptvoice", 220.5},
      {"sine440_m8_22k.wav", 220.0},  // a 440 Hz sound at the default basic key
      {"sine441_m_11k.ogg", 220.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voice);
    const double f = PitchOf("#tempo 120\n" + Voice(c.voice) + "U0 @0 l2 o4 a");
    EXPECT_NEAR(Cents(f, c.hz), 0, 5) << f << " Hz";
  }
  // The noises have no pitch, but sound.
  for (const std::string noise : {"hat.ptnoise", "snare.ptnoise", "kick_2unit.ptnoise"}) {
    SCOPED_TRACE(noise);
    EXPECT_GT(Rms(Slice(Render("#tempo 120\n" + Voice(noise) + "U0 @0 l2 o5 c"), 0, 0.1)), 300);
  }
}

TEST_F(Sound, RestsAreSilent) {
  // A quarter note, three quarter rests, a quarter note: 0.5 s each.
  const std::vector<int16_t> s = Render(kSine + "o4 l4 q100 a r r r a");
  EXPECT_GT(Rms(Slice(s, 0.1, 0.4)), 1000);
  const std::vector<double> rest = Slice(s, 0.6, 1.9);
  EXPECT_EQ(Rms(rest), 0);
  EXPECT_GT(Rms(Slice(s, 2.1, 2.4)), 1000);
}

// Started from a clock, the song sounds from there: the rests first, then
// the last note, and it ends where it ends from the start.
TEST_F(Sound, StartsFromAClock) {
  const std::vector<int16_t> s = Render(kSine + "o4 l4 q100 a r r r a", 1, {.startClock = 480});
  EXPECT_NEAR(static_cast<double>(s.size()), 3.5 * kRate, 2);  // two measures less the first beat
  EXPECT_EQ(Rms(Slice(s, 0.1, 1.4)), 0);
  EXPECT_GT(Rms(Slice(s, 1.6, 1.9)), 1000);
}

// The song lasts its measures at its tempo, whatever the notes.
TEST_F(Sound, LengthFromMeasuresAndTempo) {
  const struct {
    std::string mml;
    double seconds;
  } cases[] = {
      {kSine + "o4 a1", 2.0},                              // one measure of 4 at 120
      {"#tempo 150\n#beat 3\n" + Voice("sine.ptvoice") + "U0 @0 o4 l2. a a", 2.4},  // 2 x 3 beats at 150
      {"#tempo 60\n#endmeasure 3\n" + Voice("sine.ptvoice") + "U0 @0 o4 a", 12.0},
      {"#tempo 240\n" + Voice("sine.ptvoice") + "U0 @0 o4 l1 a a a", 3.0},
      // A rest after the last note adds no measure; "#endmeasure" does.
      {"#tempo 240\n" + Voice("sine.ptvoice") + "U0 @0 o4 l1 a a a r", 3.0},
      {"#tempo 240\n#endmeasure 4\n" + Voice("sine.ptvoice") + "U0 @0 o4 l1 a a a r", 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mml);
    EXPECT_NEAR(static_cast<double>(Render(c.mml).size()), c.seconds * kRate, 2);
  }
}

TEST_F(Sound, VolumeAndVelocityScaleTheLevel) {
  const double full = Rms(Slice(Render(kSine + "V128 v128 o4 a"), 0.2, 0.4));
  ASSERT_GT(full, 0);
  const struct {
    std::string setting;
    double ratio;
  } cases[] = {
      {"V64 v128", 0.5}, {"V128 v64", 0.5}, {"V64 v64", 0.25}, {"V32 v128", 0.25}, {"V96 v128", 0.75},
      {"V0 v128", 0},    {"V128 v0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_NEAR(Rms(Slice(Render(kSine + c.setting + " o4 a"), 0.2, 0.4)) / full, c.ratio, 0.01);
  }
}

TEST_F(Sound, PanSetsTheBalance) {
  const struct {
    std::string pan;
    double left, right;  // levels relative to the centre
  } cases[] = {
      {"P64", 1, 1}, {"P0", 1, 0}, {"P128", 0, 1}, {"P32", 1, 0.5}, {"P96", 0.5, 1},
  };
  const std::vector<int16_t> centre = Render(kSine + "o4 a", 2);
  const double level = Rms(Slice(centre, 0.2, 0.4, 2, 0));
  ASSERT_GT(level, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pan);
    const std::vector<int16_t> s = Render(kSine + c.pan + " o4 a", 2);
    EXPECT_NEAR(Rms(Slice(s, 0.2, 0.4, 2, 0)) / level, c.left, 0.02);
    EXPECT_NEAR(Rms(Slice(s, 0.2, 0.4, 2, 1)) / level, c.right, 0.02);
  }
}

// With loops, the loop section sounds again, then fades out.
TEST_F(Sound, LoopRendersLongerThanThePlainSong) {
  // Two measures of 2 s; the loop starts at the second, which holds the note.
  const std::string song = "#loopstart 1\n" + kSine + "r1 o4 a1";
  const size_t plain = Render(song).size();
  EXPECT_NEAR(static_cast<double>(plain), 4.0 * kRate, 2);
  const std::vector<int16_t> looped = Render(song, 1, {3, 1.0f});
  // Song, the loop twice more, and a second of fade (counted in 256s).
  EXPECT_NEAR(static_cast<double>(looped.size()), plain + 2 * 2.0 * kRate + (kRate >> 8 << 8), 4);
  const double note = Rms(Slice(looped, 2.2, 2.4));
  EXPECT_GT(note, 1000);
  EXPECT_NEAR(Rms(Slice(looped, 4.2, 4.4)), note, note * 0.01);  // the loop again
  EXPECT_NEAR(Rms(Slice(looped, 6.2, 6.4)), note, note * 0.01);
  EXPECT_LT(Rms(Slice(looped, 8.6, 8.9)), note * 0.6);  // fading
  EXPECT_EQ(looped.back(), 0);
  // A fade shorter than the library's step of 256 samples ends the song at once.
  EXPECT_NEAR(static_cast<double>(Render(song, 1, {2, 0.001f}).size()), plain + 2.0 * kRate, 2);
}

// A project the library refuses gives its own error text.
TEST_F(Sound, RefusalsCarryTheLibraryText) {
  const std::string project = Compile(kSine + "o4 a").file;
  ASSERT_GT(project.size(), 40u);
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", "desc r"},
      {"not a project at all", "fmt unknown"},
      {project.substr(0, project.size() - 20), "desc r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    try {
      player::Renderer renderer(c.bytes, {kRate, 2});
      ADD_FAILURE() << "loaded";
    } catch (const player::LoadError& e) {
      EXPECT_EQ(std::string(e.what()), c.text);
    }
  }
}

// The bundled examples compile without a hint and their mixes never clip.
TEST_F(Sound, ExamplesDoNotClip) {
  const std::filesystem::path examples = std::filesystem::path(kFixtures).parent_path().parent_path() / "examples";
  for (const std::string name : {"song.mml", "drums.mml", "glide.mml"}) {
    SCOPED_TRACE(name);
    const std::string mml = ReadFileBytes((examples / name).string());
    ASSERT_FALSE(mml.empty());
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(examples);  // the voices are named from there
    const Outcome o = Compile(mml);
    std::filesystem::current_path(before);
    ASSERT_EQ(o.result, crOk);
    EXPECT_TRUE(o.lines.empty()) << o.lines.front();
    player::Meter meter;
    meter.Add(player::RenderAll(o.file, {kRate, 2}), 2);
    EXPECT_GT(meter.frames, 5 * kRate);
    EXPECT_EQ(meter.clipped, 0);
    EXPECT_LT(meter.PeakDbfs(), -1.0);
    EXPECT_GT(meter.PeakDbfs(), -12.0);
  }
}

#else

TEST_F(Sound, NeedsThePlayer) {}

#endif

}  // namespace
