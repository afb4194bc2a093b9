// The common shapes of a note's tail, read a byte at a time or sixteen bytes
// at a time, give the song, lines and log of the general reading on any text.
#include <gtest/gtest.h>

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
  std::vector<quavert::Event> events;
  std::string error;
  std::vector<std::string> log;
  int32_t line = 0;

  bool operator==(const Outcome&) const = default;
};

Outcome Read(const std::string& mml, bool commonTails) {
  quavert::Scanner scanner(mml);
  const quavert::VoiceFolders folders;
  quavert::Log log(15);
  Interpreter interpreter(scanner, folders, log, Interpreter::Reading::kAlone, commonTails);
  Outcome outcome;
  try {
    outcome.events = interpreter.Run().Events.Items();
  } catch (const quavert::CompileError& e) {
    outcome.error = e.Message() + " @" + std::to_string(e.Line().value_or(-1));
  }
  outcome.log = log.Lines();
  outcome.line = scanner.Line();
  return outcome;
}

TEST(Tails, EveryShapeAsTheGeneralReadingReadsIt) {
  // Pieces of tails and what may follow them, strung together at random;
  // the hints about stray bytes carry lines, so line breaks are checked too.
  const char* const pieces[] = {"c", "d", "e", "r", "g", "+", "-", "*", "|", " ", "\t", "\n", "\r\n", "\r", "4",
                                "8", "16", "0", "120", "1234", ".", "..", "%", "%30", "^", "&", "<", "l8", "l%-5",
                                "q30", "o4", "#timebase 96\n", "x", "$F+c ", "K-3 ", "@1 "};
  std::mt19937 random(11);
  for (int round = 0; round < 4000; ++round) {
    std::string mml;
    while (mml.size() < 160) mml += pieces[random() % std::size(pieces)];
    const Outcome general = Read(mml, false);
    const Outcome common = Read(mml, true);
    ASSERT_TRUE(general == common) << "text: " << mml;
  }
}

TEST(Tails, CommonShapesReadAsWritten) {
  // A few shapes spelled out, far enough from the end to be read at once.
  const std::string pad = "\n" + std::string(40, ' ');
  struct Case {
    const char* tail;
    int32_t clocks;  // of the note at timebase 480, default length 480
  } const cases[] = {{"", 480}, {"8", 240}, {"8.", 360}, {"%120", 120}, {"4^8", 720}, {"4 + 8", 720},
                     {"2-8", 720}, {"^^", 1440}, {" | ^ |^", 1440}, {"+-+16", 120}, {"120", 16}, {"0.", 720}};
  for (const Case& c : cases) {
    const std::string mml = std::string("c") + c.tail + " d" + pad;
    const Outcome common = Read(mml, true);
    ASSERT_TRUE(common == Read(mml, false)) << c.tail;
    ASSERT_EQ(common.events.size(), 2u) << c.tail;
    EXPECT_EQ(common.events[1].Clock - common.events[0].Clock, c.clocks) << c.tail;
  }
}

}  // namespace
