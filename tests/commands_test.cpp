// The unit control commands, seen through the exports: each case compiles a
// short source and compares the decoded events and the log lines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support.h"

using namespace qt;

namespace {

TEST(Commands, OneShotOctave) {
  // The backquote raises only the next note by an octave and each double quote lowers it by one; a
  // rest between them takes the shift, and #octave reverse does not flip it.
  ExpectEvents({
      {"`c c", Cat({Note(0, C5 + 12), Note(480, C5)})},
      {"\"\"c", Note(0, C5 - 24)},
      {"`\"c", Note(0, C5)},
      {"`r c", Note(480, C5)},
      // the shift belongs to the compile: it raises the next note of any unit
      {"` U1 c U0 c", Cat({Note(0, C5 + 12, 384, 100, 1), Note(0, C5)})},
      {"#octave reverse\n`c", Note(0, C5 + 12)},
  });
}

TEST(Commands, DefaultLength) {
  // The default length l4 is 480 clocks with a gate of 384 (80%); l8 halves both, l8. gives 360
  // and 288, l%96 gives 96 and 76, and l0 leaves the length as it was.
  ExpectEvents({
      {"l8 c c", Cat({Note(0, C5, 192), Note(240, C5, 192)})},
      {"l8 l4 c c", Cat({Note(0, C5), Note(480, C5)})},
      {"l8. c c", Cat({Note(0, C5, 288), Note(360, C5, 288)})},
      {"l%96 c c", Cat({Note(0, C5, 76), Note(96, C5, 76)})},
      {"l4^8 c c", Cat({Note(0, C5, 576), Note(720, C5, 576)})},
      {"l. c c", Cat({Note(0, C5, 576), Note(720, C5, 576)})},
      {"l8 l0 c c", Cat({Note(0, C5, 192), Note(240, C5, 192)})},
      // anything but a digit, '%' or '.' right after the l: nothing changes
      {"l c c", Cat({Note(0, C5), Note(480, C5)})},
      {"l 8 c", Note(0, C5), {Stray(8, 1)}},
      {"l-8 c", Note(0, C5), {Stray("-", 1), Stray(8, 1)}},
  });
}

TEST(Commands, Octave) {
  // The default octave is 5, so o4 puts c 12 below C5; unlike v and U, a blank after o ends the
  // command, leaving the digit stray.
  ExpectEvents({
      {"o4 c", Note(0, C5 - 12)},
      {"o3+1 c", Note(0, C5 - 12)},
      {"o 4 c", Note(0, C5), {Stray(4, 1)}},
      {"o c", Note(0, C5)},
      {"o-1 c", Note(0, C5), {Stray("-", 1), Stray(1, 1)}},
      {"> c < < c", Cat({Note(0, C5 + 12), Note(480, C5 - 12)})},
      {"#octave reverse\n> c < < c", Cat({Note(0, C5 - 12), Note(480, C5 + 12)})},
      // no lower limit: octave -1 gives note number 15
      {"o0 < c", Note(0, 15)},
      {"o4 c > c < < c", Cat({Note(0, C5 - 12), Note(480, C5), Note(960, C5 - 24)})},
  });
}

TEST(Commands, Velocity) {
  // Builds a note whose velocity alone varies, everything else at the defaults (clock 0, gate
  // 384).
  auto vel = [](int32_t v) { return Note(0, C5, 384, v); };
  // Velocity defaults to 100 and is clamped to 0..128; each bare + or - moves it by 8 (or by
  // #vadd), and a signed number is relative: v3 v-5 gives -2, clamped to 0.
  ExpectEvents({
      {"v200 c", vel(128)},
      {"v3 v-5 c", vel(0)},
      {"v c v", vel(100)},
      {"v+ c", vel(108)},
      {"v++ c", vel(116)},
      {"v+- c", vel(100)},
      {"v-- c", vel(84)},
      {"v+c", vel(108)},
      {"#vadd 5\nv+ c", vel(105)},
      {"#vadd 5\nv-- c", vel(90)},
      {"v+10 c", vel(110)},
      {"v-10 c", vel(90)},
      {"v+5-3 c", vel(102)},
      {"v 90 c", vel(90)},
      {"v\n90 c", vel(90)},
      {"v120 v+20 c", vel(128)},
      {"v10 v--- c", vel(0)},
      // velocity belongs to the unit
      {"v50 U1 c", Note(0, C5, 384, 100, 1)},
      {"v50 c", Note(0, C5, 384, 50)},
  });
}

TEST(Commands, Gate) {
  auto on = [](int32_t gate) { return Note(0, C5, gate); };
  // q60 is 60% of 480 = 288; q%120 is 120 clocks; a bare q or $Qr goes back to percentages with
  // the old value (120% of 480 = 576), and q% or $Qa takes the old value as clocks (the default
  // 80).
  ExpectEvents({
      {"q60 c", on(288)},
      {"q%120 c", on(120)},
      {"q%120 q c", on(576)},  // back to percentages with the old value
      {"q60 q% c", on(60)},    // the old value taken as clocks
      {"q%50 q 80 c", on(240), {Stray(80, 1)}},
      {"q%100 c q", on(100)},  // q as the very last byte
      {"c q%", on(384)},
      {"$Qa c", on(80)},
      {"q%120 $Qr c", on(576)},
      {"$Qa q50 c", on(240)},
      {"$Qx c", on(384), {Stray("x", 1)}},
      // with other lengths
      {"q%100 c2", Note(0, C5, 100)},
      {"q50 c2", Note(0, C5, 480)},
      {"q%100 c q c", Cat({Note(0, C5, 100), Note(480, C5, 480)})},
      {"$Qa c $Qr c", Cat({Note(0, C5, 80), Note(480, C5, 384)})},
  });
}

TEST(Commands, PanVolumeVoiceGroup) {
  // P, V and @ take a trailing +/- sum but no leading minus, which reaches the command level as
  // strays; PT does take one, and PT alone makes no event.
  ExpectEvents({
      {"P64 c", Cat({Ev(0, kPanVolume, 64), Note(0, C5)})},
      {"P64+10", Ev(0, kPanVolume, 74)},
      {"P c", Note(0, C5)},
      {"P-5 c", Note(0, C5), {Stray("-", 1), Stray(5, 1)}},
      {"PT-20", Ev(0, kPanTime, -20)},
      {"PT\n5", Ev(0, kPanTime, 5)},
      {"PT c", Note(0, C5)},
      {"PT", {}},
      {"V100", Ev(0, kVolume, 100)},
      {"V1-2", Ev(0, kVolume, -1)},
      {"V c", Note(0, C5)},
      {"V-1", {}, {Stray("-", 1), Stray(1, 1)}},
      {"@3", Ev(0, kVoiceNo, 3)},
      {"@0-2", Ev(0, kVoiceNo, -2)},
      {"@ 3", {}, {Stray(3, 1)}},
      {"G0 G6", Cat({Ev(0, kGroupNo, 0), Ev(0, kGroupNo, 6)})},
      {"G c", Note(0, C5)},
      {"G 7", {}, {Stray(7, 1)}},
  });
}

TEST(Commands, Portamento) {
  // Po takes a length: Po8 is 240 clocks, Po0 uses the default length (480 at l4, 240 at l8), and
  // a bare Po still makes an event of 0.
  ExpectEvents({
      {"Po8", Ev(0, kPortamento, 240)},
      {"Po 8", Ev(0, kPortamento, 240)},
      {"Po4.", Ev(0, kPortamento, 720)},
      {"Po%30", Ev(0, kPortamento, 30)},
      {"Po0", Ev(0, kPortamento, 480)},
      {"l8 Po0", Ev(0, kPortamento, 240)},
      {"Po", Ev(0, kPortamento, 0)},
      {"Po c", Cat({Ev(0, kPortamento, 0), Note(0, C5)})},
  });
}

TEST(Commands, ControlEventsStayAtTheUnshiftedClock) {
  const int u = 2;
  // With l2 the first note ends at 960; t30 shifts the next note to 990, but the control events
  // written between them stay at 960.
  ExpectEvents({
      {"U2 l2 c t30 P64 V100 @3 G1 c",
       Cat({Note(0, C5, 768, 100, u), Ev(960, kPanVolume, 64, u), Ev(960, kVolume, 100, u),
            Ev(960, kVoiceNo, 3, u), Ev(960, kGroupNo, 1, u), Note(990, C5, 768, 100, u)})},
      {"U2 l2 c t240,30 PT5 Po8 c",
       Cat({Note(0, C5, 768, 100, u), Ev(960, kPanTime, 5, u), Ev(960, kPortamento, 240, u),
            Note(990, C5, 768, 100, u)})},
  });
}

TEST(Commands, UnitSelection) {
  // U takes a sum and may be followed by a blank or newline; octave, length and clock are each
  // unit's own, so unit 3's second note starts at 480 while unit 0's starts at 0.
  ExpectEvents({
      {"U1+2 c", Note(0, C5, 384, 100, 3)},
      {"U 1 c", Note(0, C5, 384, 100, 1)},
      {"U\n1 c", Note(0, C5, 384, 100, 1)},
      {"U c", Note(0, C5)},
      {"U49 c", Note(0, C5, 384, 100, 49)},
      {"U3 c U0 c U3 c", Cat({Note(0, C5, 384, 100, 3), Note(0, C5), Note(480, C5, 384, 100, 3)})},
      {"U1 o3 l8 U0 c U1 c", Cat({Note(0, C5), Note(0, C5 - 24, 192, 100, 1)})},
  });
}

TEST(Commands, TransposeAndFineTune) {
  // K-3+1 puts c 4 below C5, so the minus covers the whole sum 3+1; a bare K- or K keeps the
  // transpose, and K set in unit 0 also moves unit 1's note.
  ExpectEvents({
      {"K2 c", Note(0, D5)},
      {"K-2 c", Note(0, C5 - 2)},
      {"K-3+1 c", Note(0, C5 - 4)},
      // '+' is not taken after K: it and the number reach the command level
      {"K+2 c", Note(0, C5), {Stray("+", 1), Stray(2, 1)}},
      {"K2 K- c", Note(0, D5)},
      {"K c", Note(0, C5)},
      {"K2 U1 c", Note(0, D5, 384, 100, 1)},
      {"K2\nK\n-3 c", Note(0, D5), {Stray("-", 3), Stray(3, 3)}},
  });
  // Builds the key event as note number times 256 plus the fine tune, followed by the gate and
  // default velocity.
  auto key = [](int32_t value) { return Events{{0, 0, kKey, value}, {0, 0, kOn, 384}, {0, 0, kVelocity, 100}}; };
  ExpectEvents({
      {"p10 c", key(C5 * 256 + 10)},
      {"p-10 c", key(C5 * 256 - 10)},
      {"p5 p- c", key(C5 * 256 + 5)},
      {"p c", key(C5 * 256)},
      {"p+5 c", key(C5 * 256), {Stray("+", 1), Stray(5, 1)}},
  });
}

TEST(Commands, NoTransposeUnit) {
  // Unit 0 under $K- plays only the key signature (C5+1); unit 1 still gets #keyshift 2, K5 and
  // p10: (C5+1+2+5)*256+10.
  ExpectEvents({
      // the $K- unit ignores K, p and #keyshift but keeps the key signature
      {"#keyshift 2\n$F+c $K- K5 p10 c U1 c",
       Cat({Note(0, C5 + 1), Events{{0, 1, kKey, (C5 + 1 + 2 + 5) * 256 + 10}, {0, 1, kOn, 384},
                                    {0, 1, kVelocity, 100}}})},
      {"$K- $K+ K5 c", Note(0, C5 + 5)},
      {"$Kx c", Note(0, C5), {Stray("x", 1)}},
      {"$K- K5 $F+c c", Note(0, C5 + 1)},
  });
}

TEST(Commands, TimingPattern) {
  // With t240,0,20 the offsets cycle every 240 clocks, so the note at 240 moves to 260 and the one
  // at 480 returns to 0; with T0,0,100 as origin, clock 0 falls in the cycle before it, taking
  // +20.
  ExpectEvents({
      {"t20 c c", Cat({Note(20, C5), Note(500, C5)})},
      {"t120 c t c", Cat({Note(120, C5), Note(600, C5)})},
      {"t120 c t0 c", Cat({Note(120, C5), Note(480, C5)})},
      {"t240,0,20 l8 c c c", Cat({Note(0, C5, 192), Note(260, C5, 192), Note(480, C5, 192)})},
      {"l8 t240,0,20 cdef", Cat({Note(0, C5, 192), Note(260, D5, 192), Note(480, E5, 192), Note(740, F5, 192)})},
      {"t5,10 c", Note(10, C5)},
      {"l%100 t100,1,2,3 cccc", Cat({Note(1, C5, 80), Note(102, C5, 80), Note(203, C5, 80), Note(301, C5, 80)})},
      // T moves the clock back before the pattern's origin (250): the cycle
      // goes on backwards without a jump
      {"l%100 T0,0,250 t100,1,2,3 T0 cccc",
       Cat({Note(1, C5, 80), Note(102, C5, 80), Note(203, C5, 80), Note(301, C5, 80)})},
      {"l8 T0,0,100 t240,0,20 T0 c d e", Cat({Note(20, C5, 192), Note(240, D5, 192), Note(500, E5, 192)})},
  });
  const std::string interval = "tコマンドの間隔指定は1以上を指定する必要があります。";
  // The interval must be at least 1, and the error carries the line holding the interval, 3 for
  // "t\n\n0,10".
  ExpectErrors({
      {"c\nt0,10", Error(interval, 2)},
      {"t-5,10", Error(interval, 1)},
      {"t\n\n0,10", Error(interval, 3)},
  });
}

TEST(Commands, Position) {
  // T counts measures of 1920, beats of 480 and clocks: T2,1,10 is 3840+480+10 = 4330.
  ExpectEvents({
      {"T2,1,10 c", Note(4330, C5)},
      {"T1 c", Note(1920, C5)},
      {"T1,2 c", Note(2880, C5)},
      {"c T0 d", Cat({Note(0, C5), Note(0, D5)})},
      {"T c", Note(0, C5)},
  });
  ExpectErrors({{"c\nT1,2,3,4", Error("Tコマンドで指定できる引数は1～3個です。", 2)}});
}

TEST(Commands, Mute) {
  // A bare M removes the current unit's notes, even those written before it; M1 removes only unit
  // 1, and M0,60,-1 removes unit 0 while units 1 and 2 remain.
  ExpectEvents({
      {"c M", {}},
      {"M c", {}},
      {"c U1 M d", Note(0, C5)},
      {"c M1", Note(0, C5)},
      {"c U1 d U2 e M0,60,-1", Cat({Note(0, D5, 384, 100, 1), Note(0, E5, 384, 100, 2)})},
  });
}

TEST(Commands, KeySignature) {
  // The $F list runs c d e f g a b; $Fn gives each an offset in that order, numbers past the
  // seventh are ignored, and a blank, a bare $F or a bare $Fn ends or clears the list.
  ExpectEvents({
      {"$F+f c f", Cat({Note(0, C5), Note(480, F5 + 1)})},  // the blank ends the list
      {"$F+fc c f", Cat({Note(0, C5 + 1), Note(480, F5 + 1)})},
      {"$F+ fc c f", Cat({Note(0, C5 + 1), Note(480, F5 + 1)})},
      {"$F-bea e a b", Cat({Note(0, E5 - 1), Note(480, A5 - 1), Note(960, B5 - 1)})},
      {"$Fn1,1 c d e", Cat({Note(0, C5 + 1), Note(480, D5 + 1), Note(960, E5)})},
      {"$Fn0,0,0,1 f c", Cat({Note(0, F5 + 1), Note(480, C5)})},
      {"$Fn1,1,1,1,1,1,2,9 b", Note(0, B5 + 2)},
      {"$F+f $F f", Note(0, F5)},
      {"$F+f $Fn f", Note(0, F5)},
      {"$F+f f*", Note(0, F5)},
      {"$F+f f f* f*+", Cat({Note(0, F5 + 1), Note(480, F5), Note(960, F5 + 1)})},
      {"$F-be b e a", Cat({Note(0, B5 - 1), Note(480, E5 - 1), Note(960, A5)})},
      {"$X c", Note(0, C5), {Stray("X", 1)}},
      {"c $", Note(0, C5)},
  });
}

TEST(Commands, Errors) {
  const std::string group = "0～6 の範囲で指定してください。";
  const std::string units = "登録できるユニットは50個までです。";
  // Groups run 0 to 6 and units 0 to 49, so U50, U-1 and U0-1 fail, each with the line of its
  // command.
  ExpectErrors({
      {"c\nG7", Error(group, 2)},
      {"G1-2", Error(group, 1)},
      {"c\nU50", Error(units, 2)},
      {"U-1", Error(units, 1)},
      {"U0-1 c", Error(units, 1)},
      {"c\nU-1 c", Error(units, 2)},
      {"c\nU0-1 c", Error(units, 2)},
      {"c\nU 100", Error(units, 2)},
      // an open slur is not reported after an error
      {"c&\nU50", Error(units, 2)},
  });
}

}  // namespace
