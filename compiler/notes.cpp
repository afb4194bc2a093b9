// Notes and rests: accidentals, lengths, ties, gates, timing shifts and slurs.
#include "interpreter.h"
#include "messages.h"
#include "wrapping.h"

namespace quavert {

namespace {

// Semitone of each letter a to g within its octave.
constexpr int32_t kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// Floor division and a non-negative remainder, so that a timing pattern
// continues without a jump before its origin.
int32_t FloorDiv(int32_t a, int32_t b) {
  const int32_t q = wrap::Div(a, b);
  return (wrap::Mod(a, b) != 0 && ((a < 0) != (b < 0))) ? wrap::Sub(q, 1) : q;
}

// The shift of a note starting at the unit's clock: one shift for every
// note, or a cycle of shifts that moves on every interval.
int32_t TimingShift(const UnitState& unit) {
  const std::vector<int32_t>& shifts = unit.TimingShifts;
  const size_t n = shifts.size();
  if (n == 0) return 0;
  if (n == 1) return shifts[0];
  const int32_t interval = shifts[0];  // at least 1, checked by 't'
  const int32_t k = FloorDiv(wrap::Sub(unit.Clock, unit.TimingOrigin), interval);
  const int64_t cycle = static_cast<int64_t>(n - 1);
  const int64_t index = ((static_cast<int64_t>(k) % cycle) + cycle) % cycle;
  return shifts[static_cast<size_t>(1 + index)];
}

Event KeyEvent(int32_t clock, int32_t unit, int32_t key) {
  return Event{clock, key, static_cast<uint8_t>(unit), kKey, 0, 0, 0};
}

}  // namespace

void Interpreter::Note(uint8_t letter) {
  const size_t at = commandStart_;
  UnitState& unit = CurrentUnit();
  const bool isRest = letter == 'r';
  int32_t length = unit.DefaultLength;
  int32_t semitone = isRest ? 0 : kLetterSemitone[letter - 'a'];
  bool natural = false;

  // Accidentals and bar lines, then at most one length part; the first byte
  // that fits none of them is left for the command level.
  while (scanner_.SkipBlanks()) {
    const int c = scanner_.Peek();
    if (IsDigit(c) || c == '%' || c == '.') {
      if (const std::optional<int32_t> read = scanner_.ReadLength(unit.DefaultLength, song_.Master.Timebase))
        length = *read;
      break;
    }
    if (c != '+' && c != '-' && c != '*' && c != '|' && c != '^') break;
    scanner_.Skip();
    if (c == '+') {
      semitone = wrap::Add(semitone, 1);
    } else if (c == '-') {
      semitone = wrap::Sub(semitone, 1);
    } else if (c == '*') {
      natural = true;
    } else if (c == '^') {
      // A tie run: each '^' adds the default length; blanks, bar lines and
      // line breaks between them are skipped.
      length = wrap::Add(length, unit.DefaultLength);
      for (int d; (d = scanner_.Peek()) != Scanner::kEnd;) {
        if (d == '^') {
          length = wrap::Add(length, unit.DefaultLength);
        } else if (d == '\n' || d == '\r') {
          scanner_.Skip();
          scanner_.CountLineBreak(d);
          continue;
        } else if (d != '\t' && d != ' ' && d != '|') {
          break;
        }
        scanner_.Skip();
      }
      break;
    }
  }
  const bool slurred = !isRest && scanner_.SkipBlanks() && scanner_.Peek() == '&';
  if (slurred) scanner_.Skip();

  if (!isRest) {
    const size_t index = static_cast<size_t>(letter - 'a');
    int32_t noteNumber =
        wrap::Add(wrap::Add(27, wrap::Mul(wrap::Add(unit.Octave, common_.OctaveShift), 12)), semitone);
    if (!natural) noteNumber = wrap::Add(noteNumber, common_.KeySignature[index]);
    if (!unit.NoTranspose) noteNumber = wrap::Add(noteNumber, wrap::Add(common_.KeyShift, common_.Transpose));
    NoteData& note = unit.LastNote;
    note.Key = wrap::Mul(noteNumber, 256);
    if (!unit.NoTranspose) note.Key = wrap::Add(note.Key, wrap::Add(common_.BaseFineTune, common_.FineTune));
    note.Gate = unit.AbsoluteGate ? unit.Gate : wrap::Div(wrap::Mul(length, unit.Gate), 100);
    note.Shift = TimingShift(unit);

    const int32_t clock = wrap::Add(unit.Clock, note.Shift);
    if (slurred) {
      if (unit.Slur.empty()) unit.SlurStart = at;
      unit.Slur.push_back(KeyEvent(clock, currentUnit_, note.Key));
    } else if (unit.Slur.empty() || !FlushSlur(currentUnit_, note)) {
      song_.Events.AddNote(clock, static_cast<uint8_t>(currentUnit_), note.Key, note.Gate, unit.Velocity, at);
    }
  }

  unit.Clock = wrap::Add(unit.Clock, length);
  if (common_.InheritLength) unit.DefaultLength = length;
  common_.OctaveShift = 0;
}

// Ends the unit's open slur chain with note: one note from the chain's first
// key, sounding until note's gate ends, and a key event at each change of key.
bool Interpreter::FlushSlur(int32_t u, const NoteData& note) {
  UnitState& unit = units_[static_cast<size_t>(u)];
  std::vector<Event>& chain = unit.Slur;
  if (chain.empty()) return false;
  const Event first = chain.front();
  const int32_t gate = wrap::Add(note.Gate, wrap::Sub(unit.Clock, first.Clock));
  song_.Events.AddNote(first.Clock, static_cast<uint8_t>(u), first.Value, gate, unit.Velocity, unit.SlurStart);
  chain.push_back(KeyEvent(wrap::Add(unit.Clock, note.Shift), u, note.Key));
  for (size_t i = 1; i < chain.size(); ++i)
    if (chain[i].Value != chain[i - 1].Value) song_.Events.Add(chain[i]);
  chain.clear();
  return true;
}

void Interpreter::CloseOpenSlurs() {
  // Each open chain, whether its last note carried '&' or a rest followed
  // it, is closed with its own unit's last note.
  for (int32_t u = 0; u < kUnitCount; ++u) {
    const UnitState& unit = units_[static_cast<size_t>(u)];
    if (unit.Slur.empty()) continue;
    // At most one a unit, and never cut off by a flood of earlier hints.
    log_.HintWithoutLine(End(), msg::SlurNotClosed, u);
    FlushSlur(u, unit.LastNote);
  }
}

}  // namespace quavert
