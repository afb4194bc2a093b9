// The unit control commands, one handler each. A command whose argument is
// missing or malformed changes nothing and leaves the byte it stopped at.
#include <algorithm>

#include "errors.h"
#include "interpreter.h"
#include "messages.h"
#include "numbers.h"
#include "wrapping.h"

namespace quavert {

namespace {

constexpr int32_t kGroupMax = 6;  // the project format has seven unit groups

}  // namespace

void Interpreter::OneShotOctaveDown(uint8_t) { common_.OctaveShift = wrap::Sub(common_.OctaveShift, 1); }

void Interpreter::OneShotOctaveUp(uint8_t) { common_.OctaveShift = wrap::Add(common_.OctaveShift, 1); }

void Interpreter::DefaultLength(uint8_t) {
  const int c = scanner_.Next();
  if (c == Scanner::kEnd) return;
  scanner_.Back();
  UnitState& unit = CurrentUnit();
  if (IsDigit(c) || c == '%' || c == '.')
    if (const std::optional<int32_t> length = scanner_.ReadLength(unit.DefaultLength, song_.Master.Timebase))
      unit.DefaultLength = *length;
}

void Interpreter::Octave(uint8_t) {
  const int c = scanner_.Next();
  if (c == Scanner::kEnd) return;
  scanner_.Back();
  if (IsDigit(c))
    if (const std::optional<int32_t> octave = scanner_.ReadExpression()) CurrentUnit().Octave = *octave;
}

// '>' up and '<' down, the other way round under "#octave reverse".
void Interpreter::OctaveStep(uint8_t c) {
  UnitState& unit = CurrentUnit();
  const bool up = (c == '>') != common_.OctaveReverse;
  unit.Octave = up ? wrap::Add(unit.Octave, 1) : wrap::Sub(unit.Octave, 1);
}

// "v n" sets, "v+n" and "v-n" add; a run of signs without a number steps by
// #vadd. The velocity stays within 0..128.
void Interpreter::Velocity(uint8_t) {
  UnitState& unit = CurrentUnit();
  if (scanner_.SkipBlanks()) {
    const int c = scanner_.Next();
    scanner_.Back();
    if (c == '+' || c == '-') {
      if (const std::optional<int32_t> step = scanner_.ReadExpression()) {
        unit.Velocity = wrap::Add(unit.Velocity, *step);
      } else {
        scanner_.Back();  // over the sign the reader took
        for (int sign; (sign = scanner_.Next()) != Scanner::kEnd;) {
          if (sign == '+') {
            unit.Velocity = wrap::Add(unit.Velocity, common_.VelocityStep);
          } else if (sign == '-') {
            unit.Velocity = wrap::Sub(unit.Velocity, common_.VelocityStep);
          } else {
            scanner_.Back();
            break;
          }
        }
      }
    } else if (const std::optional<int32_t> velocity = scanner_.ReadExpression()) {
      unit.Velocity = *velocity;
    }
  }
  unit.Velocity = std::clamp(unit.Velocity, 0, 128);
}

// "q n" a gate in per cent of the length, "q%n" in clocks.
void Interpreter::Gate(uint8_t) {
  UnitState& unit = CurrentUnit();
  int c = scanner_.Next();
  if (c == Scanner::kEnd) {
    unit.AbsoluteGate = false;
    return;
  }
  unit.AbsoluteGate = c == '%';
  if (!unit.AbsoluteGate) scanner_.Back();
  c = scanner_.Next();
  if (c == Scanner::kEnd) return;
  scanner_.Back();
  if (IsDigit(c))
    if (const std::optional<int32_t> gate = scanner_.ReadExpression()) unit.Gate = *gate;
}

// "P n" the pan volume; "PT" and "Po" are commands of their own.
void Interpreter::Pan(uint8_t) {
  const int c = scanner_.Next();
  if (c == Scanner::kEnd) return;
  if (IsDigit(c)) {
    scanner_.Back();
    if (const std::optional<int32_t> pan = scanner_.ReadExpression())
      song_.Events.Add(CurrentUnit().Clock, static_cast<uint8_t>(currentUnit_), kPanVolume, *pan);
  } else if (const Handler form = FindForm('P', static_cast<uint8_t>(c))) {
    (this->*form)(static_cast<uint8_t>(c));
  } else {
    scanner_.Back();
  }
}

void Interpreter::PanTime(uint8_t) {
  if (const std::optional<int32_t> time = scanner_.ReadExpression())
    song_.Events.Add(CurrentUnit().Clock, static_cast<uint8_t>(currentUnit_), kPanTime, *time);
}

// "Po length": the portamento time; without a length, none.
void Interpreter::Portamento(uint8_t) {
  UnitState& unit = CurrentUnit();
  const int32_t time = scanner_.ReadLength(unit.DefaultLength, song_.Master.Timebase).value_or(0);
  song_.Events.Add(unit.Clock, static_cast<uint8_t>(currentUnit_), kPortamento, time);
}

void Interpreter::Volume(uint8_t) { ControlEvent(kVolume); }

void Interpreter::Voice(uint8_t) { ControlEvent(kVoiceNo); }

void Interpreter::Group(uint8_t) { ControlEvent(kGroupNo); }

void Interpreter::ControlEvent(uint8_t kind) {
  const int c = scanner_.Next();
  if (c == Scanner::kEnd) return;
  scanner_.Back();
  if (!IsDigit(c)) return;
  const std::optional<int32_t> value = scanner_.ReadExpression();
  if (!value) return;
  if (kind == kGroupNo && (*value < 0 || *value > kGroupMax)) throw IntegerRangeError(0, kGroupMax);
  song_.Events.Add(CurrentUnit().Clock, static_cast<uint8_t>(currentUnit_), kind, *value);
}

void Interpreter::Unit(uint8_t) {
  const std::optional<int32_t> unit = scanner_.ReadExpression();
  if (!unit) return;
  if (*unit < 0 || *unit >= kUnitCount) throw CompileError(msg::UnitLimit, kUnitCount);
  currentUnit_ = *unit;
}

namespace {

// The number after 'K' or 'p': a '-' right after the letter negates it.
std::optional<int32_t> SignedArgument(Scanner& scanner) {
  const int c = scanner.Next();
  if (c == Scanner::kEnd) return std::nullopt;
  if (c != '-' && !IsDigit(c)) {
    scanner.Back();
    return std::nullopt;
  }
  const bool negative = c == '-';
  if (!negative) scanner.Back();
  const std::optional<int32_t> value = scanner.ReadExpression();
  if (!value) return std::nullopt;
  return negative ? wrap::Neg(*value) : *value;
}

}  // namespace

void Interpreter::Transpose(uint8_t) {
  if (const std::optional<int32_t> semitones = SignedArgument(scanner_)) common_.Transpose = *semitones;
}

void Interpreter::FineTune(uint8_t) {
  if (const std::optional<int32_t> tune = SignedArgument(scanner_)) common_.FineTune = *tune;
}

// "t shift" shifts every note; "t interval,s1,s2,..." cycles through the
// shifts, one each interval from here.
void Interpreter::TimingPattern(uint8_t) {
  std::vector<int32_t> list = scanner_.ReadNumberList();
  if (list.empty()) return;
  if (list.size() >= 2 && list[0] <= 0) throw CompileError(msg::TimingInterval);
  UnitState& unit = CurrentUnit();
  unit.TimingOrigin = unit.Clock;
  unit.TimingShifts = std::move(list);
}

// "T measure[,beat[,clock]]": moves the unit's clock there.
void Interpreter::Position(uint8_t) {
  const std::vector<int32_t> list = scanner_.ReadNumberList();
  if (list.empty()) return;
  if (list.size() >= 4) throw CompileError(msg::PositionArgs);
  const int32_t timebase = song_.Master.Timebase;
  int32_t clock = wrap::Mul(wrap::Mul(list[0], timebase), song_.Master.BeatNum);
  if (list.size() >= 2) clock = wrap::Add(clock, wrap::Mul(list[1], timebase));
  if (list.size() >= 3) clock = wrap::Add(clock, list[2]);
  CurrentUnit().Clock = clock;
}

// "M" mutes this unit; "M n,m,..." those units (numbers out of range are
// ignored).
void Interpreter::Mute(uint8_t) {
  const std::vector<int32_t> list = scanner_.ReadNumberList();
  if (list.empty()) {
    song_.Muted[static_cast<size_t>(currentUnit_)] = true;
    return;
  }
  for (int32_t n : list)
    if (n >= 0 && n < kUnitCount) song_.Muted[static_cast<size_t>(n)] = true;
}

// '$' starts the two-byte commands "$F", "$K" and "$Q".
void Interpreter::Switch(uint8_t) {
  const int c = scanner_.Next();
  if (c == Scanner::kEnd) return;
  if (const Handler form = FindForm('$', static_cast<uint8_t>(c)))
    (this->*form)(static_cast<uint8_t>(c));
  else
    scanner_.Back();
}

// "$F+letters" / "$F-letters" sharpen or flatten those letters; "$Fn list"
// sets the shift of c d e f g a b in turn; anything else clears them all.
void Interpreter::KeySignature(uint8_t) {
  common_.KeySignature.fill(0);
  const int c = scanner_.Next();
  if (c == Scanner::kEnd) return;
  if (c == '+' || c == '-') {
    const int32_t step = c == '+' ? 1 : -1;
    if (!scanner_.SkipBlanks()) return;
    for (int letter; (letter = scanner_.Next()) != Scanner::kEnd;) {
      if (letter < 'a' || letter > 'g') {
        scanner_.Back();
        break;
      }
      common_.KeySignature[static_cast<size_t>(letter - 'a')] = step;
    }
  } else if (c == 'n') {
    scanner_.SkipBlanks();
    const std::vector<int32_t> list = scanner_.ReadNumberList();
    static constexpr size_t kLetterOfPosition[7] = {2, 3, 4, 5, 6, 0, 1};  // c d e f g a b
    for (size_t i = 0; i < 7 && i < list.size(); ++i) common_.KeySignature[kLetterOfPosition[i]] = list[i];
  } else {
    scanner_.Back();
  }
}

// "$K-" keeps this unit out of transposition and fine tuning, "$K+" undoes it.
void Interpreter::TransposeSwitch(uint8_t) {
  const int mode = scanner_.Next();
  if (mode == Scanner::kEnd) return;
  if (mode == '+' || mode == '-')
    CurrentUnit().NoTranspose = mode == '-';
  else
    scanner_.Back();
}

// "$Qa" gates in clocks, "$Qr" in per cent.
void Interpreter::GateSwitch(uint8_t) {
  const int mode = scanner_.Next();
  if (mode == Scanner::kEnd) return;
  if (mode == 'a' || mode == 'r')
    CurrentUnit().AbsoluteGate = mode == 'a';
  else
    scanner_.Back();
}

}  // namespace quavert
