// The interpreter: reads the source through the scanner and makes the song.
// It holds the units' state, the pitch settings, the repeat stack and the
// settings that directives leave for later voices and effects. Its handlers
// live in the files named for them: notes.cpp, commands.cpp, repeats.cpp,
// directives.cpp.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "log.h"
#include "scanner.h"
#include "song.h"
#include "voices.h"

namespace quavert {

// What a note leaves for the slur logic: its key, its gate and the timing
// shift it was placed with.
struct NoteData {
  int32_t Key = 0;
  int32_t Gate = 0;
  int32_t Shift = 0;
  bool operator==(const NoteData&) const = default;
};

// What the bytes after a note's letter say.
struct NoteTail {
  int32_t Length;
  int32_t Semitone;  // the letter's and the accidentals'
  bool Natural;
  bool Slurred;
};

// Lengths "1" to "255" in clocks are looked up, not divided: entry n is the
// length of "n", entry 0 the whole note the others divide.
inline constexpr size_t kLengthTable = 256;
using LengthTable = std::array<int32_t, kLengthTable>;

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

  // How a large source is read: alone, or in two halves at once on two
  // threads (halves.cpp); the song is the same either way. kHalves leaves
  // a second half that has not begun by the time the first half reaches it
  // to the first; kHalvesWaiting waits for it, so that tests know which
  // way was taken.
  enum class Reading { kAlone, kHalves, kHalvesWaiting };
  // commonTails: the common shapes of a note's tail are read by shortcuts
  // (notes.cpp); the general reading alone gives the same song, more slowly,
  // for tests that compare the two.
  Interpreter(Scanner& scanner, const VoiceFolders& folders, Log& log, Reading reading = Reading::kAlone,
              bool commonTails = true);
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Reads the whole source. The song is complete: open slur chains closed,
  // with a hint each. An error raised while reading carries the line it was
  // raised on.
  Song Run();
  // Whether Run read the source in two halves at once.
  bool ReadInHalves() const { return readInHalves_; }

  // The spellings of every command and directive the interpreter knows.
  static std::vector<std::string> CommandNames();
  static std::vector<std::string> DirectiveNames();

 private:
  using Handler = void (Interpreter::*)(uint8_t c);
  struct Command {
    const char* name;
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
  // dispatches through kDispatch, made from kCommands by first byte; the
  // handlers of "P" and "$" find their two-byte forms with FindForm.
  static const Command kCommands[];
  static const Directive kDirectives[];
  static const std::array<Handler, 256> kDispatch;
  static Handler FindForm(uint8_t first, uint8_t second);

  UnitState& CurrentUnit() { return units_[static_cast<size_t>(currentUnit_)]; }

  // Reads commands to the end of the text.
  void Interpret() { Read<false>(0); }
  // Reads commands until the cursor stands at `until` before a command
  // (true) or the text ends (false); a second half also stops when told to.
  static constexpr size_t kNowhere = SIZE_MAX;
  bool InterpretUntil(size_t until) { return Read<true>(until); }
  // The loop of both, with the checks of the second only where asked for.
  template <bool kWatched>
  bool Read(size_t until);

  // halves.cpp: a large source read in two halves at once.
  class SecondHalf;
  struct Snapshot;
  // The second half's reader: a copy of `from` as it was at the snapshot,
  // reading with its own scanner and log.
  Interpreter(const Snapshot& from, const VoiceFolders& folders, Scanner& scanner, Log& log,
              const std::atomic<bool>& stop);
  // Reads the whole text, in two halves at once where that pays and holds.
  void InterpretAll();
  // Thrown inside a second half that meets what it cannot read ahead of
  // the first: a directive, or the first half's call to stop.
  struct Abandoned {};

  // interpreter.cpp: the bytes that are no command, and comments
  void Other(uint8_t c);
  void Comment(uint8_t c);

  // notes.cpp
  void Note(uint8_t letter);
  void FillLengths();
  void ReadTail(bool isRest, NoteTail& tail);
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
  // Stores name as entry n of a name table that holds at most `limit` names;
  // past the limit, one hint per compile and table.
  void SetName(std::vector<std::string>& table, int32_t limit, bool& hinted, const char* hint,
               const std::string& name, int32_t n);

  Scanner& scanner_;
  const VoiceFolders& folders_;
  Log& log_;
  Song song_;

  std::array<UnitState, kUnitCount> units_;
  int32_t currentUnit_ = 0;
  std::vector<RepeatEntry> repeats_;
  Reading reading_ = Reading::kAlone;
  bool readInHalves_ = false;
  bool commonTails_ = true;
  // The lengths of notes in clocks at the timebase lengthsFor_, filled
  // before the first note.
  int32_t lengthsFor_ = -1;
  LengthTable lengthOf_;
  // A second half: the first half's call to stop, and the units it has made
  // current.
  const std::atomic<bool>* stop_ = nullptr;
  std::array<bool, kUnitCount> madeCurrent_{};

  // What commands leave for every unit.
  CommonState common_;
};

}  // namespace quavert
