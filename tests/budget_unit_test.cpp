// The scanner's work budget ends a compile whose repeats read text again and
// again without end. Run here with small budgets; the full-size budget is
// run once through the exports (repeats_test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile.h"
#include "errors.h"
#include "log.h"
#include "support.h"

using namespace qt;

namespace {

struct Stopped {
  std::string message;  // code page 932
  int32_t line = 0;
  std::vector<std::string> log;
};

// Compiles mml with the given budget, expecting it to stop with an error
// that carries a line.
Stopped CompileStopped(const std::string& mml, uint64_t budget, int32_t options = 15) {
  TempDir dir;
  quavert::Log log(options);
  Stopped s;
  try {
    quavert::CompileToFile(dir / "out.mml", mml, log, budget);
    ADD_FAILURE() << "compiled within a budget of " << budget;
  } catch (const quavert::CompileError& e) {
    s.message = e.Message();
    EXPECT_TRUE(e.Line().has_value());
    s.line = e.Line().value_or(0);
  }
  EXPECT_FALSE(PathExists(dir / "out.ptcop"));
  s.log = log.Lines();
  return s;
}

std::string LimitMessage(uint64_t budget) {
  return Sjis("繰り返しの展開が上限の" + std::to_string(budget) + "文字を超えました。");
}

TEST(Budget, TextReadAgainWithoutEventsEnds) {
  // Nested repeats that make no events: the reader's byte count ends the
  // compile, with the line where it stopped.
  const Stopped s = CompileStopped("\n\n[99999[99999[99999 l4]]]", 1 << 16);
  EXPECT_EQ(s.message, LimitMessage(1 << 16));
  EXPECT_EQ(s.line, 3);
  EXPECT_TRUE(s.log.empty());
}

TEST(Budget, EchoesOfADirectiveInManyPassesStopGrowingTheLog) {
  // A directive line in a hundred million passes: its comment lines and
  // echoes stop growing the log long before the budget ends the compile.
  const uint64_t budget = 1 << 21;
  const Stopped s = CompileStopped("[100000000\n#comment x\n]", budget, 13);  // echoes kept
  EXPECT_EQ(s.message, LimitMessage(budget));
  // The body stands on lines 2 and 3; the budget runs out on one of them.
  EXPECT_TRUE(s.line == 2 || s.line == 3) << s.line;
  ASSERT_GE(s.log.size(), 2u);
  EXPECT_EQ(s.log.front(), "comment=x");
  EXPECT_LT(s.log.size(), 200000u);
  EXPECT_EQ(s.log.back(), Sjis("[ヒント] ヒントとエコーが多すぎるため、以降は省略します。"));
}

TEST(Budget, EveryByteYieldedCounts) {
  // "l4" alone reads three bytes; a budget of two stops it at its last byte.
  EXPECT_EQ(CompileStopped("l4 ", 2).message, LimitMessage(2));
  // A byte read again after a step back costs again: "o5" steps back once.
  TempDir dir;
  quavert::Log log(15);
  EXPECT_TRUE(quavert::CompileToFile(dir / "out.mml", "o5", log, 3));
  EXPECT_EQ(CompileStopped("o5", 2).message, LimitMessage(2));
}

}  // namespace
