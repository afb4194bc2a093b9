#include "interpreter.h"

#include "errors.h"
#include "messages.h"
#include "text.h"

namespace quavert {

// Every command of the source, by its bytes and its handler: the one table
// from which both the list of commands and the dispatch of the main loop are
// made. Bytes that start none are hints, blanks or line breaks (Other).
#define QUAVERT_COMMANDS(ONE, TWO)                                                                      \
  ONE('a', Note) ONE('b', Note) ONE('c', Note) ONE('d', Note) ONE('e', Note) ONE('f', Note)            \
  ONE('g', Note) ONE('r', Note) ONE('"', OneShotOctaveDown) ONE('`', OneShotOctaveUp)                  \
  ONE('l', DefaultLength) ONE('o', Octave) ONE('<', OctaveStep) ONE('>', OctaveStep)                   \
  ONE('v', Velocity) ONE('q', Gate) ONE('P', Pan) TWO('P', 'T', PanTime) TWO('P', 'o', Portamento)     \
  ONE('V', Volume) ONE('@', Voice) ONE('G', Group) ONE('U', Unit) ONE('K', Transpose) ONE('p', FineTune) \
  ONE('t', TimingPattern) ONE('T', Position) ONE('M', Mute) ONE('$', Switch)                           \
  TWO('$', 'F', KeySignature) TWO('$', 'K', TransposeSwitch) TWO('$', 'Q', GateSwitch)                 \
  ONE('[', RepeatOpen) ONE(':', RepeatBreak) ONE(']', RepeatClose) ONE('#', DirectiveLine)              \
  ONE('/', Comment)

#define QUAVERT_ONE(c, handler) {{c, '\0'}, &Interpreter::handler},
#define QUAVERT_TWO(c, d, handler) {{c, d}, &Interpreter::handler},
constexpr Interpreter::Command Interpreter::kCommands[] = {QUAVERT_COMMANDS(QUAVERT_ONE, QUAVERT_TWO)};
#undef QUAVERT_ONE
#undef QUAVERT_TWO

// The main loop's dispatch: a direct call for each one-byte command, which
// the processor foresees where a call through a table of pointers, byte
// after byte, it mostly does not.
void Interpreter::Dispatch(uint8_t c) {
#define QUAVERT_ONE(c, handler) \
  case c:                       \
    handler(c);                 \
    return;
#define QUAVERT_TWO(c, d, handler)
  switch (c) {
    QUAVERT_COMMANDS(QUAVERT_ONE, QUAVERT_TWO)
    default:
      Other(c);
  }
#undef QUAVERT_ONE
#undef QUAVERT_TWO
}

Interpreter::Handler Interpreter::FindForm(uint8_t first, uint8_t second) {
  for (const Command& command : kCommands)
    if (static_cast<uint8_t>(command.name[0]) == first && static_cast<uint8_t>(command.name[1]) == second &&
        second != '\0')
      return command.handler;
  return nullptr;
}

std::vector<std::string> Interpreter::CommandNames() {
  std::vector<std::string> names;
  for (const Command& command : kCommands) names.emplace_back(command.name, command.name[1] == '\0' ? 1 : 2);
  return names;
}

Interpreter::Interpreter(Scanner& scanner, Log& log, const std::vector<Substitute>* substitutes)
    : scanner_(scanner), log_(log), substitutes_(substitutes) {
  for (UnitState& unit : units_) unit.DefaultLength = song_.Master.Timebase;
  // Room for the largest song: the pages a small song does not use are
  // never touched, and the list never moves while it grows.
  song_.Events.Reserve(kEventLimit + 1024);
}

void Interpreter::Run() {
  try {
    Interpret();
  } catch (CompileError& e) {
    if (!e.Where()) e.At(Here(), true);
    throw;
  }
  CloseOpenSlurs();
}

void Interpreter::Interpret() {
  for (;;) {
    commandStart_ = scanner_.Position();
    const int c = scanner_.Next();
    if (c == Scanner::kEnd) return;
    if (song_.Events.Count() > kEventLimit) throw CompileError(msg::EventLimit, static_cast<int>(kEventLimit));
    Dispatch(static_cast<uint8_t>(c));
  }
}

void Interpreter::Other(uint8_t c) {
  switch (c) {
    case '\t':
    case ' ':
    case '|':
      return;
    case '\n':
    case '\r':
      scanner_.CountLineBreak(c);
      return;
    default:
      break;
  }
  if (IsDigit(c)) {
    scanner_.Back();
    const std::vector<int32_t> list = scanner_.ReadNumberList();
    if (list.size() >= 2)
      log_.Hint(Here(), msg::StrayNumberList, list[0]);
    else if (list.size() == 1)
      log_.Hint(Here(), msg::StrayNumber, list[0]);
    return;
  }
  if (IsLeadByte(c)) {
    if (const int second = scanner_.Next(); second != Scanner::kEnd) {
      // A line end is never the second half of a character: taking it would
      // lose the line from the count and put a line break into the hint.
      if (second != '\n' && second != '\r') {
        const char text[3] = {static_cast<char>(c), static_cast<char>(second), '\0'};
        log_.Hint(Here(), msg::SkipDoubleByte, text);
        return;
      }
      scanner_.Back();
    }
  }
  const char text[2] = {static_cast<char>(c), '\0'};
  log_.Hint(Here(), msg::CannotInterpret, text);
}

void Interpreter::Comment(uint8_t) {
  if (!scanner_.SkipComment()) log_.Hint(End(), msg::CommentNotClosed);
}

}  // namespace quavert
