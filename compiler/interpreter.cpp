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

Interpreter::Interpreter(Scanner& scanner, const VoiceFolders& folders, Log& log, Reading reading, bool commonTails)
    : scanner_(scanner), folders_(folders), log_(log), reading_(reading), commonTails_(commonTails) {
  for (UnitState& unit : units_) unit.DefaultLength = song_.Master.Timebase;
  // Room for the largest song up front: the list does not move while it
  // grows, and the pages a small song does not use are never touched.
  song_.Events.Reserve(kEventLimit + 1024);
}

Song Interpreter::Run() {
  try {
    InterpretAll();
  } catch (const CompileError& e) {
    if (e.Line()) throw;
    throw CompileError(e.Message(), scanner_.Line());
  }
  CloseOpenSlurs();
  return std::move(song_);
}

template <bool kWatched>
bool Interpreter::Read(size_t until) {
  static_assert(
      [] {
        for (const char c : {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'r'})
          if (kDispatch[static_cast<uint8_t>(c)] != &Interpreter::Note) return false;
        return true;
      }(),
      "the loop below calls Note for these bytes without the table");
  for (;;) {
    if (kWatched && scanner_.Position() == until) return true;
    const int c = scanner_.Next();
    if (c == Scanner::kEnd) return false;
    if (kWatched && stop_ != nullptr && stop_->load(std::memory_order_relaxed)) throw Abandoned{};
    if (song_.Events.Count() > kEventLimit)
      throw CompileError(Format(msg::EventLimit, static_cast<int>(kEventLimit)));
    // Notes and rests, most of a song's commands, are called directly,
    // which lets the compiler inline them; the rest through the table.
    if ((c >= 'a' && c <= 'g') || c == 'r')
      Note(static_cast<uint8_t>(c));
    else
      (this->*kDispatch[static_cast<uint8_t>(c)])(static_cast<uint8_t>(c));
  }
}
template bool Interpreter::Read<false>(size_t);
template bool Interpreter::Read<true>(size_t);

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
      log_.Hint(scanner_.Line(), msg::StrayNumberList, list[0]);
    else if (list.size() == 1)
      log_.Hint(scanner_.Line(), msg::StrayNumber, list[0]);
    return;
  }
  if (IsLeadByte(c)) {
    if (const int second = scanner_.Next(); second != Scanner::kEnd) {
      // A line end is never the second half of a character: taking it would
      // lose the line from the count and put a line break into the hint.
      if (second != '\n' && second != '\r') {
        const char text[3] = {static_cast<char>(c), static_cast<char>(second), '\0'};
        log_.Hint(scanner_.Line(), msg::SkipDoubleByte, text);
        return;
      }
      scanner_.Back();
    }
  }
  const char text[2] = {static_cast<char>(c), '\0'};
  log_.Hint(scanner_.Line(), msg::CannotInterpret, text);
}

void Interpreter::Comment(uint8_t) {
  if (!scanner_.SkipComment()) log_.Hint(scanner_.Line(), "%s", msg::CommentNotClosed);
}

}  // namespace quavert
