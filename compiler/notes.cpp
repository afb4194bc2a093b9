// Notes and rests: accidentals, lengths, ties, gates, timing shifts and slurs.
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>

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
  return Event{clock, key, static_cast<uint8_t>(unit), kKey, 0, 0};
}

// The length of "n" for n of 1 to 999.
inline int32_t LengthOf(const LengthTable& lengthOf, int32_t n) {
  return n < static_cast<int32_t>(kLengthTable) ? lengthOf[static_cast<size_t>(n)] : wrap::Div(lengthOf[0], n);
}

// The simplest shapes of a note's tail, read a byte at a time: accidentals
// written together, a length of up to three digits (looked up, not divided)
// with its dots, blanks, then a byte that neither goes on with the note nor
// ends a line ("c", "e-8.", "g+16 ", "a4&"). The cheapest reading where a
// song's notes repeat their shapes, whose branches the processor then
// foresees; -1 for any other shape, with nothing changed.
ptrdiff_t ReadSimpleTail(const uint8_t* text, size_t size, bool isRest, int32_t defaultLength,
                         const LengthTable& lengthOf, NoteTail& out) {
  NoteTail tail = out;
  size_t i = 0;
  for (; i < size; ++i) {
    const uint8_t c = text[i];
    if (c == '+') {
      tail.Semitone = wrap::Add(tail.Semitone, 1);
    } else if (c == '-') {
      tail.Semitone = wrap::Sub(tail.Semitone, 1);
    } else if (c == '*') {
      tail.Natural = true;
    } else {
      break;
    }
  }
  bool hasLength = false;
  if (i < size && IsDigit(text[i])) {
    hasLength = true;
    int32_t value = 0;
    for (const size_t first = i; i < size && IsDigit(text[i]); ++i) {
      if (i - first == 3) return -1;  // four digits or more: the general reading wraps them
      value = value * 10 + (text[i] - '0');
    }
    int32_t term = value == 0 ? defaultLength : LengthOf(lengthOf, value);
    int32_t half = term;
    for (; i < size && text[i] == '.'; ++i) {
      half /= 2;
      term = wrap::Add(term, half);
    }
    tail.Length = term;
  }
  while (i < size && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= size) return -1;  // the end of the text or of the budget
  const uint8_t next = text[i];
  // A line end is skipped by the general reading, which then looks further;
  // an operator goes on with a length, and without one an accidental, bar
  // line, tie or length part goes on with the note.
  if (next == '\n' || next == '\r' || next == '+' || next == '-' || next == '^') return -1;
  if (!hasLength && (next == '*' || next == '|' || IsDigit(next) || next == '%' || next == '.')) return -1;
  tail.Slurred = !isRest && next == '&';
  out = tail;
  return static_cast<ptrdiff_t>(i + (tail.Slurred ? 1 : 0));
}

// Sixteen bytes of text, compared a class of bytes at a time.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

// Bit i set where byte i of m (each byte 0x00 or 0xFF) is set.
inline uint32_t Bits(Bytes16 m) {
#if defined(__SSE2__)
  return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(m)));
#else
  uint32_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= static_cast<uint32_t>(m[i] & 1) << i;
  return bits;
#endif
}

// The number of bytes from `from` on whose bits are set in `set`, up to the
// end of the sixteen.
inline uint32_t Run(uint32_t set, uint32_t from) {
  // Never zero: the bits above the sixteen are clear in set, so set in ~set.
  return static_cast<uint32_t>(__builtin_ctz(~set >> from));
}
// The bits of bytes from..to-1.
inline uint32_t Span(uint32_t from, uint32_t to) { return (1u << to) - (1u << from); }
// The bits set among the low sixteen, from a table of bytes: without a
// population-count instruction in the baseline instruction set,
// std::popcount would be a call.
constexpr std::array<uint8_t, 256> kBitsOfByte = [] {
  std::array<uint8_t, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(std::popcount(i));
  return table;
}();
inline int32_t Count(uint32_t bits) { return kBitsOfByte[bits & 0xFF] + kBitsOfByte[(bits >> 8) & 0xFF]; }

// The other common shapes of a note's tail, read from sixteen bytes of the
// text at once rather than a byte and a branch at a time: accidentals,
// blanks, bar lines and line breaks in any order; then a tie run, or lengths
// of up to three digits (or "%" and digits) with at most one dot joined by
// "+", "^" or "-", or neither; then blanks and the byte that ends the note.
// Where the shapes of a song's notes vary, this costs less than the
// branches of a reading a byte at a time that the processor cannot foresee.
// Returns the bytes taken, with the line breaks among them in `lines`, or -1
// for any other shape (a carriage return, two dots, four digits, a length
// that starts with "." or a sign, a tail longer than the sixteen, the end of
// the text or budget in sight), for which nothing was changed and the
// general reading in ReadTail takes over. It reads these shapes the same,
// byte for byte.
ptrdiff_t ReadCommonTail(const uint8_t* text, size_t size, bool isRest, int32_t defaultLength,
                         const LengthTable& lengthOf, NoteTail& out, int32_t& lines) {
  if (size < 32) return -1;  // sixteen bytes, and the digits that start in them
  Bytes16 v;
  std::memcpy(&v, text, sizeof v);
  const uint32_t plus = Bits(v == '+');
  const uint32_t minus = Bits(v == '-');
  const uint32_t star = Bits(v == '*');
  const uint32_t bar = Bits(v == '|');
  const uint32_t newline = Bits(v == '\n');
  const uint32_t spaces = Bits((v == ' ') | (v == '\t')) | newline;
  const uint32_t digit = Bits(static_cast<Bytes16>(v - '0') < 10);
  const uint32_t dot = Bits(v == '.');
  const uint32_t caret = Bits(v == '^');

  uint32_t at = Run(plus | minus | star | bar | spaces, 0);
  if (at >= 16) return -1;
  const uint32_t prefix = Span(0, at);
  const int32_t semitone = out.Semitone + Count(plus & prefix) - Count(minus & prefix);
  const bool natural = (star & prefix) != 0;
  int32_t length = defaultLength;

  const uint8_t first = text[at];
  if (first == '^') {
    // Each '^' adds the default length; blanks, bar lines and line breaks
    // between and after them go with the run.
    const uint32_t end = at + Run(caret | bar | spaces, at);
    if (end >= 16) return -1;
    length = wrap::Mul(defaultLength, 1 + Count(caret & Span(at, end)));
    at = end;
  } else if (IsDigit(first) || first == '%') {
    int32_t sum = 0;
    bool subtract = false;
    for (;;) {
      const bool percent = text[at] == '%';
      const uint32_t from = at + (percent ? 1 : 0);
      const uint32_t digits = Run(digit, from);
      if (digits == 0 || digits > 3) return -1;
      int32_t value = text[from] - '0';
      if (digits >= 2) value = value * 10 + (text[from + 1] - '0');
      if (digits == 3) value = value * 10 + (text[from + 2] - '0');
      int32_t term = value == 0 ? defaultLength : percent ? value : LengthOf(lengthOf, value);
      uint32_t next = from + digits;
      if ((dot >> next) & 1) {
        if ((dot >> (next + 1)) & 1) return -1;
        term = wrap::Add(term, term / 2);
        ++next;
      }
      sum = subtract ? wrap::Sub(sum, term) : wrap::Add(sum, term);
      // Blanks and line breaks, then an operator or the end of the length.
      at = next + Run(spaces, next);
      if (at >= 16) return -1;
      const uint8_t op = text[at];
      if (op != '+' && op != '^' && op != '-') break;
      subtract = op == '-';
      const uint32_t term2 = at + 1 + Run(spaces, at + 1);
      if (term2 >= 16) return -1;
      at = term2;
      if (!IsDigit(text[at]) && text[at] != '%') return -1;
    }
    length = sum;
  } else if (first == '.' || first == '\r') {
    return -1;
  }
  const uint8_t next = text[at];
  if (next == '\r') return -1;
  const bool slurred = !isRest && next == '&';
  out = NoteTail{length, semitone, natural, slurred};
  // Every line break among the bytes taken is one the general reading
  // counts; few notes have one.
  const uint32_t breaks = newline & Span(0, at);
  lines = breaks != 0 ? Count(breaks) : 0;
  return static_cast<ptrdiff_t>(at + (slurred ? 1 : 0));
}

}  // namespace

void Interpreter::Note(uint8_t letter) {
  UnitState& unit = CurrentUnit();
  const bool isRest = letter == 'r';
  NoteTail tail{unit.DefaultLength, isRest ? 0 : kLetterSemitone[letter - 'a'], false, false};
  if (lengthsFor_ != song_.Master.Timebase) FillLengths();
  int32_t lines = 0;
  ptrdiff_t taken = -1;
  if (commonTails_) {
    taken = ReadSimpleTail(scanner_.Ahead(), scanner_.AheadSize(), isRest, unit.DefaultLength, lengthOf_, tail);
    if (taken < 0)
      taken = ReadCommonTail(scanner_.Ahead(), scanner_.AheadSize(), isRest, unit.DefaultLength, lengthOf_, tail, lines);
  }
  if (taken >= 0) {
    scanner_.Take(static_cast<size_t>(taken));
    scanner_.AddLines(lines);
  } else {
    ReadTail(isRest, tail);
  }
  const int32_t length = tail.Length;
  const int32_t semitone = tail.Semitone;
  const bool natural = tail.Natural;
  const bool slurred = tail.Slurred;

  if (!isRest) {
    const size_t index = static_cast<size_t>(letter - 'a');
    int32_t noteNumber =
        wrap::Add(wrap::Add(27, wrap::Mul(wrap::Add(unit.Octave, common_.OctaveShift), 12)), semitone);
    if (!natural) noteNumber = wrap::Add(noteNumber, common_.KeySignature[index]);
    if (!unit.NoTranspose) noteNumber = wrap::Add(noteNumber, wrap::Add(common_.KeyShift, common_.Transpose));
    // Built where it is kept: a copy read back whole right after being
    // written field by field would stall on every note.
    NoteData& note = unit.LastNote;
    note.Key = wrap::Mul(noteNumber, 256);
    if (!unit.NoTranspose) note.Key = wrap::Add(note.Key, wrap::Add(common_.BaseFineTune, common_.FineTune));
    note.Gate = unit.AbsoluteGate ? unit.Gate : wrap::Div(wrap::Mul(length, unit.Gate), 100);
    note.Shift = TimingShift(unit);

    const int32_t at = wrap::Add(unit.Clock, note.Shift);
    if (slurred) {
      unit.Slur.push_back(KeyEvent(at, currentUnit_, note.Key));
    } else if (unit.Slur.empty() || !FlushSlur(currentUnit_, note)) {
      song_.Events.AddNote(at, static_cast<uint8_t>(currentUnit_), note.Key, note.Gate, unit.Velocity);
    }
  }

  unit.Clock = wrap::Add(unit.Clock, length);
  if (common_.InheritLength) unit.DefaultLength = length;
  common_.OctaveShift = 0;
}

void Interpreter::FillLengths() {
  lengthsFor_ = song_.Master.Timebase;
  lengthOf_[0] = wrap::Mul(lengthsFor_, 4);
  for (size_t n = 1; n < lengthOf_.size(); ++n) lengthOf_[n] = wrap::Div(lengthOf_[0], static_cast<int32_t>(n));
}

// The general reading of a note's tail, for every shape; tail comes with
// the default length and the letter's semitone.
void Interpreter::ReadTail(bool isRest, NoteTail& tail) {
  const UnitState& unit = CurrentUnit();
  int32_t length = tail.Length;
  int32_t semitone = tail.Semitone;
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
  tail = NoteTail{length, semitone, natural, slurred};
}

// Ends the unit's open slur chain with note: one note from the chain's first
// key, sounding until note's gate ends, and a key event at each change of key.
bool Interpreter::FlushSlur(int32_t u, const NoteData& note) {
  UnitState& unit = units_[static_cast<size_t>(u)];
  std::vector<Event>& chain = unit.Slur;
  if (chain.empty()) return false;
  const Event first = chain.front();
  const int32_t gate = wrap::Add(note.Gate, wrap::Sub(unit.Clock, first.Clock));
  song_.Events.AddNote(first.Clock, static_cast<uint8_t>(u), first.Value, gate, unit.Velocity);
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
    log_.HintWithoutLine(Format(msg::SlurNotClosed, u));
    FlushSlur(u, unit.LastNote);
  }
}

}  // namespace quavert
