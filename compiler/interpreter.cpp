#include "interpreter.h"

#include "errors.h"
#include "messages.h"
#include "text.h"

namespace quavert {

// Every command of the source. Bytes that start none are hints, blanks or
// line breaks (Other).
constexpr Interpreter::Command Interpreter::kCommands[] = {
    {"a", &Interpreter::Note},
    {"b", &Interpreter::Note},
    {"c", &Interpreter::Note},
    {"d", &Interpreter::Note},
    {"e", &Interpreter::Note},
    {"f", &Interpreter::Note},
    {"g", &Interpreter::Note},
    {"r", &Interpreter::Note},
    {"\"", &Interpreter::OneShotOctaveDown},
    {"`", &Interpreter::OneShotOctaveUp},
    {"l", &Interpreter::DefaultLength},
    {"o", &Interpreter::Octave},
    {"<", &Interpreter::OctaveStep},
    {">", &Interpreter::OctaveStep},
    {"v", &Interpreter::Velocity},
    {"q", &Interpreter::Gate},
    {"P", &Interpreter::Pan},
    {"PT", &Interpreter::PanTime},
    {"Po", &Interpreter::Portamento},
    {"V", &Interpreter::Volume},
    {"@", &Interpreter::Voice},
    {"G", &Interpreter::Group},
    {"U", &Interpreter::Unit},
    {"K", &Interpreter::Transpose},
    {"p", &Interpreter::FineTune},
    {"t", &Interpreter::TimingPattern},
    {"T", &Interpreter::Position},
    {"M", &Interpreter::Mute},
    {"$", &Interpreter::Switch},
    {"$F", &Interpreter::KeySignature},
    {"$K", &Interpreter::TransposeSwitch},
    {"$Q", &Interpreter::GateSwitch},
    {"[", &Interpreter::RepeatOpen},
    {":", &Interpreter::RepeatBreak},
    {"]", &Interpreter::RepeatClose},
    {"#", &Interpreter::DirectiveLine},
    {"/", &Interpreter::Comment},
};

constexpr std::array<Interpreter::Handler, 256> Interpreter::kDispatch = [] {
  std::array<Handler, 256> table{};
  table.fill(&Interpreter::Other);
  for (const Command& command : kCommands)
    if (command.name[1] == '\0') table[static_cast<uint8_t>(command.name[0])] = command.handler;
  return table;
}();

Interpreter::Handler Interpreter::FindForm(uint8_t first, uint8_t second) {
  for (const Command& command : kCommands)
    if (static_cast<uint8_t>(command.name[0]) == first && static_cast<uint8_t>(command.name[1]) == second &&
        second != '\0')
      return command.handler;
  return nullptr;
}

std::vector<std::string> Interpreter::CommandNames() {
  std::vector<std::string> names;
  for (const Command& command : kCommands) names.emplace_back(command.name);
  return names;
}

Interpreter::Interpreter(Scanner& scanner, Log& log, const std::vector<Substitute>* substitutes)
    : scanner_(scanner), log_(log), substitutes_(substitutes) {
  for (UnitState& unit : units_) unit.DefaultLength = song_.Master.Timebase;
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
    (this->*kDispatch[static_cast<uint8_t>(c)])(static_cast<uint8_t>(c));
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
