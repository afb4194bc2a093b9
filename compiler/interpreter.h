// The interpreter: reads the source through the scanner and makes the song.
// It holds the units' state, the pitch settings, the repeat stack and the
// settings that directives leave for later voices and effects. Its handlers
// live in the files named for them: notes.cpp, commands.cpp, repeats.cpp,
// directives.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "log.h"
#include "messages.h"
#include "scanner.h"
#include "song.h"
#include "text.h"

namespace quavert {

// What a note leaves for the slur logic: its key, its gate and the timing
// shift it was placed with.
struct NoteData {
  int32_t Key = 0;
  int32_t Gate = 0;
  int32_t Shift = 0;
  bool operator==(const NoteData&) const = default;
};

// The state of one unit (track).
struct UnitState {
  int32_t DefaultLength = 480;
  int32_t Velocity = 100;
  int32_t Gate = 80;  // per cent of the length, or clocks when AbsoluteGate
  int32_t Clock = 0;
  int32_t Octave = 5;
  bool NoTranspose = false;
  bool AbsoluteGate = false;
  std::vector<int32_t> TimingShifts;  // 't': one shift, or an interval and a cycle of shifts
  int32_t TimingOrigin = 0;
  std::vector<Event> Slur;  // the key events of an open slur chain
  size_t SlurStart = 0;     // the letter of its first note
  NoteData LastNote;        // what closes an open chain when the source ends
  bool operator==(const UnitState&) const = default;
};

// What commands leave for every unit: the pitch settings and the settings
// that directives leave for the voices and effects added later.
struct CommonState {
  int32_t OctaveShift = 0;   // one-shot: '"' and '`' until the next note
  int32_t Transpose = 0;     // 'K'
  int32_t FineTune = 0;      // 'p'
  int32_t KeyShift = 0;      // #keyshift
  int32_t BaseFineTune = 0;  // #finetune
  std::array<int32_t, 7> KeySignature{};  // letters a to g
  bool OctaveReverse = false;
  int32_t VelocityStep = 8;
  bool InheritLength = false;
  VoiceFile NextVoice;
  DelayEffect NextDelay;
  OverdriveEffect NextOverdrive;
  bool VoiceNamesHinted = false;
  bool UnitNamesHinted = false;
  bool operator==(const CommonState&) const = default;
};

class Interpreter {
 public:
  static constexpr size_t kRepeatLimit = 8;

  // The interpreter reads the text alone: "#voice" records the voice's name
  // and place, and the voice edge finds it later.
  // substitutes: the characters a UTF-8 text had that code page 932 lacks,
  // standing in the text as user-defined ones.
  Interpreter(Scanner& scanner, Log& log, const std::vector<Substitute>* substitutes = nullptr);
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Reads the whole text. The song is complete: open slur chains closed,
  // with a hint each. An error raised while reading carries its place: the
  // command, note or directive that raised it, and the line read up to.
  // Whatever was read before an error stays in song() for the voice edge.
  void Run();
  Song& song() { return song_; }

  // The spellings of every command and directive the interpreter knows.
  static std::vector<std::string> CommandNames();
  static std::vector<std::string> DirectiveNames();

 private:
  using Handler = void (Interpreter::*)(uint8_t c);
  struct Command {
    char name[2];  // one byte and a NUL, or two bytes
    Handler handler;
  };
  using DirectiveHandler = void (Interpreter::*)(const std::string& value, std::optional<int32_t> n);
  struct Directive {
    const char* name;
    DirectiveHandler handler;
    bool takesNumber;  // "name@n" gives the handler n
  };
  struct RepeatEntry {
    size_t Start = 0;     // just after the '[' and its count
    size_t End = 0;       // position of the ']' once reached; until then Start
    int32_t Remaining = 0;
    int32_t Line = 0;     // the line at Start, restored on every pass
    int32_t EndLine = 0;  // the line at the ']', restored by the break-out jump
  };

  // The dispatch tables: every command and directive by name. The main loop
  // dispatches a byte by the first bytes of kCommands' one-byte names; the
  // handlers of "P" and "$" find their two-byte forms with FindForm.
  static const Command kCommands[37];  // interpreter.cpp
  static const Directive kDirectives[];
  static Handler FindForm(uint8_t first, uint8_t second);

  UnitState& CurrentUnit() { return units_[static_cast<size_t>(currentUnit_)]; }
  // The command being read, from its first byte to the last it took that is
  // no blank or line break, on the line read up to.
  Place Here() const {
    const std::string_view text = scanner_.Text();
    size_t end = std::min(scanner_.Position(), text.size());
    while (end > commandStart_ + 1 && static_cast<uint8_t>(text[end - 1]) <= ' ') --end;
    return {commandStart_, end > commandStart_ ? end - commandStart_ : 0, scanner_.Line()};
  }
  // The end of the text.
  Place End() const { return {scanner_.Text().size(), 0, scanner_.Line()}; }

  // Reads commands to the end of the text.
  void Interpret();
  // Calls the handler of the one-byte command c, or Other.
  void Dispatch(uint8_t c);

  // interpreter.cpp: the bytes that are no command, and comments
  void Other(uint8_t c);
  void Comment(uint8_t c);

  // notes.cpp
  void Note(uint8_t letter);
  bool FlushSlur(int32_t unit, const NoteData& note);
  void CloseOpenSlurs();

  // commands.cpp: one handler a command
  void OneShotOctaveDown(uint8_t c);
  void OneShotOctaveUp(uint8_t c);
  void DefaultLength(uint8_t c);
  void Octave(uint8_t c);
  void OctaveStep(uint8_t c);
  void Velocity(uint8_t c);
  void Gate(uint8_t c);
  void Pan(uint8_t c);
  void PanTime(uint8_t c);
  void Portamento(uint8_t c);
  void Volume(uint8_t c);
  void Voice(uint8_t c);
  void Group(uint8_t c);
  void Unit(uint8_t c);
  void Transpose(uint8_t c);
  void FineTune(uint8_t c);
  void TimingPattern(uint8_t c);
  void Position(uint8_t c);
  void Mute(uint8_t c);
  void Switch(uint8_t c);
  void KeySignature(uint8_t c);
  void TransposeSwitch(uint8_t c);
  void GateSwitch(uint8_t c);
  // 'V', '@' and 'G': an event of the given kind, if a number follows
  void ControlEvent(uint8_t kind);

  // repeats.cpp
  void RepeatOpen(uint8_t c);
  void RepeatBreak(uint8_t c);
  void RepeatClose(uint8_t c);

  // directives.cpp
  void DirectiveLine(uint8_t c);
  void Title(const std::string& value, std::optional<int32_t> n);
  void CommentLine(const std::string& value, std::optional<int32_t> n);
  void Timebase(const std::string& value, std::optional<int32_t> n);
  void Tempo(const std::string& value, std::optional<int32_t> n);
  void Beat(const std::string& value, std::optional<int32_t> n);
  void LoopStart(const std::string& value, std::optional<int32_t> n);
  void EndMeasure(const std::string& value, std::optional<int32_t> n);
  void ProjectVersion(const std::string& value, std::optional<int32_t> n);
  void KeyShift(const std::string& value, std::optional<int32_t> n);
  void BaseFineTune(const std::string& value, std::optional<int32_t> n);
  void OctaveDirection(const std::string& value, std::optional<int32_t> n);
  void InheritLength(const std::string& value, std::optional<int32_t> n);
  void VelocityStep(const std::string& value, std::optional<int32_t> n);
  void DelayType(const std::string& value, std::optional<int32_t> n);
  void DelayGroup(const std::string& value, std::optional<int32_t> n);
  void DelayQuant(const std::string& value, std::optional<int32_t> n);
  void DelayFreq(const std::string& value, std::optional<int32_t> n);
  void DelayAdd(const std::string& value, std::optional<int32_t> n);
  void OverdriveGroup(const std::string& value, std::optional<int32_t> n);
  void OverdriveCut(const std::string& value, std::optional<int32_t> n);
  void OverdriveAmp(const std::string& value, std::optional<int32_t> n);
  void OverdriveAdd(const std::string& value, std::optional<int32_t> n);
  void UnitName(const std::string& value, std::optional<int32_t> n);
  void VoiceName(const std::string& value, std::optional<int32_t> n);
  void VoiceBaseKey(const std::string& value, std::optional<int32_t> n);
  void VoiceCorrect(const std::string& value, std::optional<int32_t> n);
  void VoiceOptions(const std::string& value, std::optional<int32_t> n);
  void AssignVoice(const std::string& value, std::optional<int32_t> n);
  // A value for the project: each character code page 932 lacks becomes
  // '?', with a hint that names it.
  std::string ProjectText(const std::string& value);
  // Stores name as entry n of a name table that holds at most `limit` names;
  // past the limit, one hint per compile and table.
  void SetName(std::vector<std::string>& table, int32_t limit, bool& hinted, const Message& hint,
               const std::string& name, int32_t n);

  Scanner& scanner_;
  Log& log_;
  Song song_;

  std::array<UnitState, kUnitCount> units_;
  int32_t currentUnit_ = 0;
  std::vector<RepeatEntry> repeats_;
  size_t commandStart_ = 0;  // where the command being read began
  const std::vector<Substitute>* substitutes_;

  // What commands leave for every unit.
  CommonState common_;
};

}  // namespace quavert
