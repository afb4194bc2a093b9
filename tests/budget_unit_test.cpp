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

quavert::Compiled CompileWithin(const std::string& mml, uint64_t budget, int32_t options) {
  quavert::CompileOptions o;
  o.Suppress = options;
  o.Budget = budget;
  return quavert::Compile(mml, o);
}

// Compiles mml with the given budget, expecting it to stop with an error
// that carries a line; the log is what came before the error's line.
Stopped CompileStopped(const std::string& mml, uint64_t budget, int32_t options = 15) {
  const quavert::Compiled c = CompileWithin(mml, budget, options);
  Stopped s;
  EXPECT_EQ(c.Status, 1) << "compiled within a budget of " << budget;
  EXPECT_FALSE(c.Project.has_value());
  const std::vector<quavert::Diagnostic>& d = c.Log.Diagnostics();
  if (d.empty() || !d.back().Error || c.Log.Lines().empty()) {
    ADD_FAILURE() << "no error";
    return s;
  }
  s.message = d.back().Message;
  s.line = d.back().Where.Line;
  s.log = c.Log.Lines();
  EXPECT_EQ(s.log.back(), Sjis("[エラー] ") + s.message + Sjis(" (" + std::to_string(s.line) + "行目)"));
  s.log.pop_back();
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
  EXPECT_EQ(CompileWithin("o5", 3, 15).Status, 0);
  EXPECT_EQ(CompileStopped("o5", 2).message, LimitMessage(2));
}

}  // namespace
