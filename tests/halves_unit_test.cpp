// A large source read in two halves at once makes the same song, log and
// error as one reading from start to end: joined where the second half's
// guess holds, read on alone where it does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "errors.h"
#include "interpreter.h"
#include "log.h"
#include "scanner.h"
#include "support.h"

namespace {

using quavert::Interpreter;

struct Outcome {
  std::optional<quavert::Song> song;
  std::string error;  // message and line, when the compile stopped
  std::vector<std::string> log;
  bool inHalves = false;
};

Outcome Read(const std::string& mml, bool inHalves, uint64_t budget = quavert::Scanner::kDefaultBudget) {
  quavert::Scanner scanner(mml, budget);
  const quavert::VoiceFolders folders;
  quavert::Log log(15);
  Interpreter interpreter(scanner, folders, log,
                          inHalves ? Interpreter::Reading::kHalvesWaiting : Interpreter::Reading::kAlone);
  Outcome outcome;
  try {
    outcome.song = interpreter.Run();
  } catch (const quavert::CompileError& e) {
    outcome.error = e.Message() + " @" + std::to_string(e.Line().value_or(-1));
  }
  outcome.log = log.Lines();
  outcome.inHalves = interpreter.ReadInHalves();
  return outcome;
}

// Both readings agree in every part of the song, the log and the error.
void ExpectSame(const Outcome& alone, const Outcome& halves) {
  EXPECT_EQ(alone.error, halves.error);
  EXPECT_EQ(alone.log, halves.log);
  ASSERT_EQ(alone.song.has_value(), halves.song.has_value());
  if (!alone.song) return;
  const quavert::Song& a = *alone.song;
  const quavert::Song& b = *halves.song;
  EXPECT_TRUE(static_cast<const quavert::SongSettings&>(a) == static_cast<const quavert::SongSettings&>(b));
  EXPECT_EQ(a.Events.Count(), b.Events.Count());
  EXPECT_EQ(a.Events.Runs(), b.Events.Runs());
  EXPECT_TRUE(a.Events.Items() == b.Events.Items());
  const size_t runs = std::min(a.Events.Runs(), quavert::EventList::kMergeRuns);
  for (size_t r = 0; r < runs; ++r) EXPECT_EQ(a.Events.RunStarts()[r], b.Events.RunStarts()[r]) << "run " << r;
}

// A unit's block: its line, then lines of notes with lengths, accidentals,
// ties, slurs, rests and octave steps.
std::string Block(int unit, int lines, uint32_t seed) {
  std::mt19937 random(seed);
  const char* const pieces[] = {"c", "d+8", "e-16.", "f4&", "g8^16", "a*", "b32", "r8", "<", ">", "c%120", "d&e&f", "|"};
  std::string text = "U" + std::to_string(unit) + " o4 l8 v" + std::to_string(60 + unit) + "\n";
  for (int line = 0; line < lines; ++line) {
    for (int i = 0; i < 24; ++i) {
      text += pieces[random() % std::size(pieces)];
      text += ' ';
    }
    text += '\n';
  }
  return text;
}

// A song of `units` blocks after a header, at least 40 KB; `insert(i)` is
// put before block i.
template <typename Insert>
std::string Song(int units, Insert insert) {
  std::string text = "#title halves\n#tempo 140\n// blocks of units\n";
  for (int u = 0; u < units; ++u) text += insert(u) + Block(u, 36, static_cast<uint32_t>(u));
  return text;
}
std::string Song(int units = 12) {
  return Song(units, [](int) { return std::string(); });
}

struct Case {
  const char* name;
  std::string mml;
  bool joined;  // whether the second half's guess holds
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Halves : public ::testing::TestWithParam<Case> {};

TEST_P(Halves, SameAsOneReading) {
  const Case& c = GetParam();
  ASSERT_GE(c.mml.size(), 32u * 1024) << "too small to be read in halves";
  const Outcome alone = Read(c.mml, false);
  const Outcome halves = Read(c.mml, true);
  EXPECT_FALSE(alone.inHalves);
  EXPECT_EQ(halves.inHalves, c.joined);
  ExpectSame(alone, halves);
}

std::string At(int where, const std::string& what) {
  return Song(12, [=](int u) { return u == where ? what : std::string(); });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Halves,
    ::testing::Values(
        Case{"UnitsABlockEach", Song(), true},
        // open slur chains at the end of both halves' units, closed with a hint each
        Case{"OpenSlursAtTheEnd", Song(12, [](int u) { return u == 5 || u == 11 ? "c&" : ""; }) + "d&", true},
        Case{"HeaderSettingsSeenByBoth", At(0, "$F+cf K2 p-5 t3\n"), true},
        Case{"SharedSettingChangedInTheFirstHalf", At(3, "$F+cf\n"), false},
        // before every unit line, so also before the one the second half starts at
        Case{"OneShotOctaveLeftOpenAtTheSplit", Song(12, [](int u) { return u > 0 ? "`\n" : ""; }), false},
        Case{"UnitOfTheSecondHalfUsedInTheFirst", At(2, "U9 c d e\n"), false},
        Case{"UnitOfTheFirstHalfUsedAgainInTheSecond", At(9, "U1 c d e\n"), false},
        Case{"UnitOfTheSecondHalfUsedAgainInIt", At(11, "U10 c d e\n"), true},
        Case{"DirectiveInTheSecondHalf", At(9, "#tempo 90\n"), false},
        Case{"DirectiveInTheFirstHalf", At(3, "#beat 3\n"), false},
        Case{"HintInTheSecondHalf", At(9, "!\n"), false},
        Case{"MutedInTheSecondHalf", At(9, "M\n"), true},
        Case{"CommentAcrossTheSplit", At(6, "/*\n") + "*/", false},
        Case{"RepeatAcrossTheSplit", At(6, "[2\n") + "]", false},
        Case{"RepeatsInBothHalves", At(3, "[3 c d : e]\n") + "[2 f g]", true},
        Case{"CrLfLines", [] {
               std::string text;
               for (const char c : Song()) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
               return text;
             }(),
             true},
        Case{"CrLines", [] {
               std::string text = Song();
               std::replace(text.begin(), text.end(), '\n', '\r');
               return text;
             }(),
             true},
        Case{"ErrorInTheSecondHalf", At(10, "U99\n"), false},
        Case{"ErrorInTheFirstHalf", At(2, "U99\n"), false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HalvesBudget, TwoHalvesTogetherKeepTheBudget) {
  // Each half alone stays within the budget, both together do not: the
  // compile stops where one reading would.
  const std::string mml = Song();
  const uint64_t budget = mml.size() - 100;
  const Outcome alone = Read(mml, false, budget);
  const Outcome halves = Read(mml, true, budget);
  EXPECT_FALSE(alone.error.empty());
  EXPECT_FALSE(halves.inHalves);
  ExpectSame(alone, halves);
}

TEST(HalvesEvents, TwoHalvesTogetherKeepTheEventLimit) {
  // Each half makes fewer events than the limit, both together more.
  std::string mml = "#title many\n";
  for (int u = 0; u < 2; ++u) {
    mml += "U" + std::to_string(u) + " l64\n";
    for (int i = 0; i < 90000; ++i) mml += "c";
    mml += "\n";
  }
  const Outcome alone = Read(mml, false);
  const Outcome halves = Read(mml, true);
  EXPECT_FALSE(alone.error.empty());
  ExpectSame(alone, halves);
}

TEST(HalvesRandom, SongsWithCommandsStrewnAnywhere) {
  // Songs of unit blocks with commands that touch shared state, units,
  // repeats, comments and directives put in at random places: both readings
  // always agree, and some are joined.
  const char* const extras[] = {"$F-b ",    "K1 ",   "U3 ",  "U40 c ", "[2 c : d] ", "/* x */ ", "// y\n",
                                "#vadd 4\n", "` ",    "\" ",  "t2 ",    "q50 ",       "v+ ",      "M ",
                                "#loopstart\n", "x ", "P64 ", "Po8 ",  "@1 ",    "c& ",        "r&d "};
  std::mt19937 random(7);
  int joined = 0;
  for (int round = 0; round < 40; ++round) {
    std::string mml = Song();
    const int count = static_cast<int>(random() % 3);
    for (int i = 0; i < count; ++i) {
      const size_t at = random() % mml.size();
      mml.insert(at, extras[random() % std::size(extras)]);
    }
    const Outcome alone = Read(mml, false);
    const Outcome halves = Read(mml, true);
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSame(alone, halves);
    joined += halves.inHalves;
  }
  EXPECT_GT(joined, 0);
}

}  // namespace
