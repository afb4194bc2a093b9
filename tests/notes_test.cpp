// Notes and rests as the written project shows them: pitches, lengths,
// ties, slur chains and inherited lengths, checked as the decoded (clock,
// unit, kind, value) events of the file. The commands that change how notes
// sound (octave, gate, timing, key signature, transposition) are tested with
// the commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

using namespace qt;

namespace {

std::string SlurHint(int unit) {
  return Sjis("[ヒント] ユニット[" + std::to_string(unit) + "]のスラーが終了していません。");
}

struct Case {
  std::string name;
  std::string mml;
  Events events;
  std::vector<std::string> lines;  // the log, already in code page 932
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ": " + c.mml);
    const Outcome o = Compile(c.mml);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.lines, c.lines);
    ASSERT_TRUE(o.written);
    EXPECT_EQ(ParseProject(o.file).events, c.events);
  }
}

TEST(Notes, PitchesOctavesAndAccidentals) {
  RunCases({
      {"default c", "c", Note(0, 87, 384), {}},
      {"letters", "cdefgab",
       Cat({Note(0, 87, 384), Note(480, 89, 384), Note(960, 91, 384),
            Note(1440, 92, 384), Note(1920, 94, 384), Note(2400, 96, 384),
            Note(2880, 98, 384)}),
       {}},
      {"octave 4 a", "o4a", Note(0, 84, 384), {}},
      {"sharp, flat, double sharp", "c+ d- c++ d",
       Cat({Note(0, 88, 384), Note(480, 88, 384), Note(960, 89, 384),
            Note(1440, 89, 384)}),
       {}},
      // accidental groups may be separated by blanks, bar lines and line breaks
      {"accidentals across blanks", "c |+\n+ d",
       Cat({Note(0, 89, 384), Note(480, 89, 384)}), {}},
  });
}

TEST(Notes, LengthsDotsAndRests) {
  RunCases({
      {"dotted quarter", "c4. d", Cat({Note(0, 87, 576), Note(720, 89, 384)}), {}},
      {"double dot", "c4.. d", Cat({Note(0, 87, 672), Note(840, 89, 384)}), {}},
      {"clocks", "c%100 d", Cat({Note(0, 87, 80), Note(100, 89, 384)}), {}},
      {"zero is the default", "c0 d", Cat({Note(0, 87, 384), Note(480, 89, 384)}), {}},
      {"lone dot", "c. d", Cat({Note(0, 87, 576), Note(720, 89, 384)}), {}},
      {"blank before length", "c 8 d", Cat({Note(0, 87, 192), Note(240, 89, 384)}), {}},
      {"length on next line", "c\n8 d", Cat({Note(0, 87, 192), Note(240, 89, 384)}), {}},
      {"bar before length", "c|8 d", Cat({Note(0, 87, 192), Note(240, 89, 384)}), {}},
      {"default length", "l8 c d2", Cat({Note(0, 87, 192), Note(240, 89, 768)}), {}},
      {"rest", "r c", Note(480, 87, 384), {}},
      {"dotted rest", "r4. c", Note(720, 87, 384), {}},
      {"rest of default length", "l8 r c", Note(240, 87, 192), {}},
  });
}

TEST(Notes, TiesAndTieRuns) {
  RunCases({
      {"length expression tie", "c4^8 d", Cat({Note(0, 87, 576), Note(720, 89, 384)}), {}},
      {"tie run", "c^^ d", Cat({Note(0, 87, 1152), Note(1440, 89, 384)}), {}},
      {"quarter plus default", "l8 c4^ d", Cat({Note(0, 87, 576), Note(720, 89, 192)}), {}},
      {"blanks and bars in a run", "l8 c^ ^|^ d",
       Cat({Note(0, 87, 768), Note(960, 89, 192)}), {}},
      // the 4 is not part of the note: it reaches the command level
      {"number after a tie run", "c^4", Note(0, 87, 768), {Stray(4, 1)}},
      {"run across a line break", "c^\n^ 7", Note(0, 87, 1152), {Stray(7, 2)}},
      {"run across CR and CR LF", "c^\r^\r\n7", Note(0, 87, 1152), {Stray(7, 3)}},
  });
}

TEST(Notes, SlurChains) {
  RunCases({
      {"same pitch", "c&c&c", Note(0, 87, 2 * 480 + 384), {}},
      {"changing pitch", "c&d e",
       Cat({{Key(0, 87), On(0, 864), Vel(0, 100), Key(480, 89)}, Note(960, 91, 384)}),
       {}},
      {"back to the first pitch", "c&d&c",
       {Key(0, 87), On(0, 1344), Vel(0, 100), Key(480, 89), Key(960, 87)}, {}},
      {"blank before the mark", "c & d", {Key(0, 87), On(0, 864), Vel(0, 100), Key(480, 89)},
       {}},
      {"across a rest", "c&r d", {Key(0, 87), On(0, 960 + 384), Vel(0, 100), Key(960, 89)},
       {}},
      {"velocity at closing", "v50 c& v90 d",
       {Key(0, 87), On(0, 864), Vel(0, 90), Key(480, 89)}, {}},
      // unit 0's chain closes at clock 0 after unit 1's note was written there
      {"other unit in between", "c& U1 d U0 e",
       Cat({Note(0, 89, 384, 100, 1), {Key(0, 87), On(0, 864), Vel(0, 100), Key(480, 91)}}),
       {}},
  });
}

TEST(Notes, SlurChainsOpenAtTheEnd) {
  RunCases({
      {"open at the end", "c&", {Key(0, 87), On(0, 864), Vel(0, 100)}, {SlurHint(0)}},
      {"open with two pitches", "c&d&",
       {Key(0, 87), On(0, 1344), Vel(0, 100), Key(480, 89)}, {SlurHint(0)}},
      // each unit's chain is closed with its own last note, not with the
      // last note read (unit 1's eighth-note e)
      {"two units open", "c& U1 o4 e8&",
       Cat({{Key(0, 87), On(0, 864), Vel(0, 100)}, Note(0, 79, 192 + 240, 100, 1)}),
       {SlurHint(0), SlurHint(1)}},
      {"ended by a rest", "c&r", {Key(0, 87), On(0, 384 + 960), Vel(0, 100)}, {SlurHint(0)}},
      {"two pitches ended by a rest", "c&d&r",
       {Key(0, 87), On(0, 384 + 1440), Vel(0, 100), Key(480, 89)}, {SlurHint(0)}},
      {"rest-ended chain in a higher unit", "U7 v60 c&r U2 d",
       Cat({Note(0, 89, 384, 100, 2), {Key(0, 87, 7), On(0, 384 + 960, 7), Vel(0, 60, 7)}}),
       {SlurHint(7)}},
  });
}

TEST(Notes, InheritedLength) {
  RunCases({
      {"without inheritance", "c8 d", Cat({Note(0, 87, 192), Note(240, 89, 384)}), {}},
      {"note length inherited", "#inheritl\nc8 d",
       Cat({Note(0, 87, 192), Note(240, 89, 192)}), {}},
      {"rest length inherited", "#inheritl\nr2 c d",
       Cat({Note(960, 87, 768), Note(1920, 89, 768)}), {}},
      {"tied length inherited", "#inheritl\nl8 c^ d",
       Cat({Note(0, 87, 384), Note(480, 89, 384)}), {}},
  });
}

TEST(Notes, WhatFollowsANoteDoesNotChangeHowItIsRead) {
  // Every tail of accidentals, length and dots, then the next note after a
  // blank, a tab, a bar line, line ends of each kind, or at once; and the
  // same with a slur into it. Each way of writing gives the same file.
  const std::vector<std::string> tails = {"",    "+",  "-",   "*",  "+-+", "8",   "16.", "4..", "0",  "+8",
                                          "-*2", "96", "00",  "1.", "007", "%60", "8^",  "^^",  "+ 8", "4 +8",
                                          "4294967295", "2147483648", "3.....", "|8", "8|"};
  const std::vector<std::string> followers = {" g", "g", "\tg", " \r\n g", "\rg"};
  for (const std::string& lead : {std::string("$F+c v90 l16 c"), std::string("r")}) {
    for (const std::string& tail : tails) {
      for (const std::string& slur : {std::string(""), std::string("&")}) {
        SCOPED_TRACE(testing::PrintToString(lead + tail + slur));
        const Outcome first = Compile(lead + tail + slur + followers[0]);
        for (const std::string& follower : followers) {
          const Outcome other = Compile(lead + tail + slur + follower);
          EXPECT_EQ(other.result, first.result) << testing::PrintToString(follower);
          EXPECT_EQ(Hex(other.file), Hex(first.file)) << testing::PrintToString(follower);
        }
      }
    }
  }
  // And the shapes read as they should: a flat dotted eighth slurred into g.
  EXPECT_EQ(Compile("e-8.&g").file, Compile("e-8. & g").file);
  // g sounds 384 clocks from 360: the note lasts 744.
  ExpectEvents({{"e-8.&g", Cat({Note(0, 90, 744), {Key(360, 94)}})}});
}

}  // namespace
