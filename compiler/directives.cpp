// Directives: "#name value" lines, and the voice and name tables they fill.
#include "errors.h"
#include "interpreter.h"
#include "messages.h"
#include "numbers.h"
#include "text.h"
#include "version.h"
#include "wrapping.h"

namespace quavert {

namespace {

constexpr int32_t kGroupMax = 6;           // seven unit groups in the project format
constexpr int32_t kVoiceOptionsMax = 7;    // loop, smooth and beat-fit flags
constexpr size_t kDelayLimit = 4;
constexpr size_t kOverdriveLimit = 2;
constexpr int32_t kVoiceLimit = 100;       // voices the project format holds
constexpr int32_t kVoiceNameLimit = 100;
constexpr int32_t kUnitNameLimit = 50;

// An effect's group: the low 16 bits of the value, which must be 0..6.
uint16_t GroupOf(const std::string& value) {
  const uint16_t group = static_cast<uint16_t>(ToInteger(value));
  if (group > kGroupMax) throw IntegerRangeError(0, kGroupMax);
  return group;
}

}  // namespace

// Every directive, matched without letter case. Those that take a number are
// also written "name@n" for entry n of their table.
constexpr Interpreter::Directive Interpreter::kDirectives[] = {
    {"title", &Interpreter::Title, false},
    {"comment", &Interpreter::CommentLine, false},
    {"timebase", &Interpreter::Timebase, false},
    {"clock", &Interpreter::Timebase, false},
    {"tempo", &Interpreter::Tempo, false},
    {"beat", &Interpreter::Beat, false},
    {"loopstart", &Interpreter::LoopStart, false},
    {"endmeasure", &Interpreter::EndMeasure, false},
    {"pversion", &Interpreter::ProjectVersion, false},
    {"keyshift", &Interpreter::KeyShift, false},
    {"finetune", &Interpreter::BaseFineTune, false},
    {"octave", &Interpreter::OctaveDirection, false},
    {"inheritl", &Interpreter::InheritLength, false},
    {"vadd", &Interpreter::VelocityStep, false},
    {"delay-type", &Interpreter::DelayType, false},
    {"delay-group", &Interpreter::DelayGroup, false},
    {"delay-quant", &Interpreter::DelayQuant, false},
    {"delay-freq", &Interpreter::DelayFreq, false},
    {"delay-add", &Interpreter::DelayAdd, false},
    {"overdrive-group", &Interpreter::OverdriveGroup, false},
    {"overdrive-cut", &Interpreter::OverdriveCut, false},
    {"overdrive-amp", &Interpreter::OverdriveAmp, false},
    {"overdrive-add", &Interpreter::OverdriveAdd, false},
    {"unitname", &Interpreter::UnitName, true},
    {"insname", &Interpreter::VoiceName, true},
    {"voice-basekey", &Interpreter::VoiceBaseKey, false},
    {"voice-correct", &Interpreter::VoiceCorrect, false},
    {"voice-options", &Interpreter::VoiceOptions, false},
    {"voice", &Interpreter::AssignVoice, true},
};

std::vector<std::string> Interpreter::DirectiveNames() {
  std::vector<std::string> names;
  for (const Directive& directive : kDirectives) names.emplace_back(directive.name);
  return names;
}

// After '#': the name up to a blank, then the value to the line end, with
// control bytes trimmed off both ends. The line end is left for the main loop.
void Interpreter::DirectiveLine(uint8_t) {
  std::string name;
  for (int c; (c = scanner_.Next()) != Scanner::kEnd;) {
    if (c == '\t' || c == ' ' || c == 0) break;
    if (c == '\n' || c == '\r') {
      scanner_.Back();
      break;
    }
    name += static_cast<char>(c);
  }
  if (name.empty()) return;
  for (int c; (c = scanner_.Next()) != Scanner::kEnd;) {
    if (c != '\t' && c != ' ' && c != 0) {
      scanner_.Back();
      break;
    }
  }
  std::string raw;
  for (int c; (c = scanner_.Next()) != Scanner::kEnd;) {
    if (c == '\n' || c == '\r' || c == 0) {
      scanner_.Back();
      break;
    }
    raw += static_cast<char>(c);
  }
  const std::string value = TrimControls(raw);
  if (!value.empty()) log_.Echo(Here(), name, value);

  const auto find = [](const std::string& wanted) -> const Directive* {
    for (const Directive& directive : kDirectives)
      if (SameNoCase(wanted, directive.name)) return &directive;
    return nullptr;
  };
  // A voice's name is looked up as written; other values go into the
  // project, which holds code page 932 alone.
  const auto text = [&](const Directive* d) { return d->handler == &Interpreter::AssignVoice ? value : ProjectText(value); };
  if (const Directive* directive = find(name)) {
    (this->*directive->handler)(text(directive), std::nullopt);
    return;
  }
  // "name@n": n is 0 when it is no number.
  const std::vector<std::string> pieces = SplitText(name, "@");
  const Directive* directive = find(pieces.front());
  if (directive == nullptr) {
    log_.Hint(Here(), msg::UnknownDirective, pieces.front().c_str(), kVersion);
    return;
  }
  if (!directive->takesNumber) return;
  const std::optional<int32_t> n = pieces.size() < 2 ? std::nullopt : ParseInteger(pieces[1]);
  (this->*directive->handler)(text(directive), n.value_or(0));
}

std::string Interpreter::ProjectText(const std::string& value) {
  if (substitutes_ == nullptr || substitutes_->empty()) return value;
  std::string text;
  text.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const bool pair = IsLeadByte(static_cast<uint8_t>(value[i])) && i + 1 < value.size();
    if (pair && SubstituteAt(value, i, *substitutes_) != nullptr) {
      log_.Hint(Here(), msg::NotInCp932, value.substr(i, 2).c_str());
      text += '?';
    } else {
      text.append(value, i, pair ? 2 : 1);
    }
    if (pair) ++i;
  }
  return text;
}

void Interpreter::Title(const std::string& value, std::optional<int32_t>) { song_.Title = value; }

void Interpreter::CommentLine(const std::string& value, std::optional<int32_t>) {
  song_.Comment += value;
  song_.Comment += "\r\n";
}

void Interpreter::Timebase(const std::string& value, std::optional<int32_t>) {
  song_.Master.Timebase = static_cast<uint16_t>(ToInteger(value, 1, 32767));
}

void Interpreter::Tempo(const std::string& value, std::optional<int32_t>) {
  song_.Master.BeatTempo = ToReal(value, 0.5f, 1000.0f);
}

void Interpreter::Beat(const std::string& value, std::optional<int32_t>) {
  song_.Master.BeatNum = static_cast<uint8_t>(ToInteger(value, 1, 127));
}

// Without a value: the measure the current unit has reached.
void Interpreter::LoopStart(const std::string& value, std::optional<int32_t>) {
  const int32_t measure = wrap::Mul(song_.Master.Timebase, song_.Master.BeatNum);
  song_.Master.LoopStartMeasure = value.empty() ? wrap::Div(CurrentUnit().Clock, measure) : ToInteger(value);
}

// Without a value: the end of the measure the current unit has reached.
void Interpreter::EndMeasure(const std::string& value, std::optional<int32_t>) {
  if (!value.empty()) {
    song_.Master.EndMeasure = ToInteger(value);
    return;
  }
  const int32_t measure = wrap::Mul(song_.Master.Timebase, song_.Master.BeatNum);
  const int32_t clock = CurrentUnit().Clock;
  song_.Master.EndMeasure = wrap::Add(wrap::Div(clock, measure), wrap::Mod(clock, measure) > 0);
}

void Interpreter::ProjectVersion(const std::string& value, std::optional<int32_t>) {
  song_.Version = ToInteger(value);
}

void Interpreter::KeyShift(const std::string& value, std::optional<int32_t>) { common_.KeyShift = ToInteger(value); }

void Interpreter::BaseFineTune(const std::string& value, std::optional<int32_t>) {
  common_.BaseFineTune = ToInteger(value);
}

void Interpreter::OctaveDirection(const std::string& value, std::optional<int32_t>) {
  common_.OctaveReverse = SameNoCase(value, "reverse");
}

void Interpreter::InheritLength(const std::string& value, std::optional<int32_t>) {
  common_.InheritLength = !SameNoCase(value, "off");
}

void Interpreter::VelocityStep(const std::string& value, std::optional<int32_t>) {
  common_.VelocityStep = ToInteger(value, 1, 2147483647);
}

void Interpreter::DelayType(const std::string& value, std::optional<int32_t>) {
  if (SameNoCase(value, "beat"))
    common_.NextDelay.Unit = 0;
  else if (SameNoCase(value, "measure"))
    common_.NextDelay.Unit = 1;
  else if (SameNoCase(value, "second"))
    common_.NextDelay.Unit = 2;
}

void Interpreter::DelayGroup(const std::string& value, std::optional<int32_t>) {
  common_.NextDelay.Group = GroupOf(value);
}

void Interpreter::DelayQuant(const std::string& value, std::optional<int32_t>) {
  common_.NextDelay.Quant = ToReal(value, 0.0f, 100.0f);
}

void Interpreter::DelayFreq(const std::string& value, std::optional<int32_t>) {
  common_.NextDelay.Freq = ToReal(value, 0.0f, 100.0f);
}

void Interpreter::DelayAdd(const std::string&, std::optional<int32_t>) {
  if (song_.Delays.size() >= kDelayLimit)
    throw CompileError(msg::DelayLimit, static_cast<int>(kDelayLimit));
  song_.Delays.push_back(common_.NextDelay);
}

void Interpreter::OverdriveGroup(const std::string& value, std::optional<int32_t>) {
  common_.NextOverdrive.Group = GroupOf(value);
}

void Interpreter::OverdriveCut(const std::string& value, std::optional<int32_t>) {
  common_.NextOverdrive.Cut = ToReal(value, 50.0f, 99.9f);
}

void Interpreter::OverdriveAmp(const std::string& value, std::optional<int32_t>) {
  common_.NextOverdrive.Amp = ToReal(value, 0.1f, 8.0f);
}

void Interpreter::OverdriveAdd(const std::string&, std::optional<int32_t>) {
  if (song_.Overdrives.size() >= kOverdriveLimit)
    throw CompileError(msg::OverdriveLimit, static_cast<int>(kOverdriveLimit));
  song_.Overdrives.push_back(common_.NextOverdrive);
}

// "#unitname" names the next unit, "#unitname@n" unit n.
void Interpreter::UnitName(const std::string& value, std::optional<int32_t> n) {
  SetName(song_.UnitNames, kUnitNameLimit, common_.UnitNamesHinted, msg::UnitNameLimit, value,
          n.value_or(static_cast<int32_t>(song_.UnitNames.size())));
}

// "#insname" names the next voice (silently none past the limit),
// "#insname@n" voice n.
void Interpreter::VoiceName(const std::string& value, std::optional<int32_t> n) {
  if (n)
    SetName(song_.VoiceNames, kVoiceNameLimit, common_.VoiceNamesHinted, msg::VoiceNameLimit, value, *n);
  else if (song_.VoiceNames.size() < static_cast<size_t>(kVoiceNameLimit))
    song_.VoiceNames.push_back(value);
}

void Interpreter::SetName(std::vector<std::string>& table, int32_t limit, bool& hinted, const Message& hint,
                          const std::string& name, int32_t n) {
  if (n >= limit) {
    if (!hinted) {
      hinted = true;
      log_.Hint(Here(), hint, limit);
    }
    return;
  }
  if (n < 0) throw CompileError(msg::ListIndex, n);
  if (table.size() <= static_cast<size_t>(n)) table.resize(static_cast<size_t>(n) + 1);
  table[static_cast<size_t>(n)] = name;
}

// The settings below go with every voice assigned after them.
void Interpreter::VoiceBaseKey(const std::string& value, std::optional<int32_t>) {
  common_.NextVoice.BaseKey = ToInteger(value);
}

// The tuning factor scales the step with which the player walks through the
// voice's samples: a step of zero or less, or no number at all, makes it read
// outside the voice.
void Interpreter::VoiceCorrect(const std::string& value, std::optional<int32_t>) {
  common_.NextVoice.Correct = ToPositiveReal(value);
}

void Interpreter::VoiceOptions(const std::string& value, std::optional<int32_t>) {
  common_.NextVoice.Options = ToInteger(value, 0, kVoiceOptionsMax);
}

// "#voice file" the next voice number, "#voice@n file" number n. The file is
// looked for by the voice edge once the text is read, in the order of the
// "#voice" lines: a file not found is the error of its line, before any
// error of the number.
void Interpreter::AssignVoice(const std::string& value, std::optional<int32_t> n) {
  const int32_t number = n.value_or(static_cast<int32_t>(song_.Voices.size()));
  song_.VoiceRequests.push_back(VoiceRequest{value, Here(), log_.Here()});
  if (number < 0) throw CompileError(msg::ListIndex, number);
  // The project format holds at most 100 voices; a larger number would also
  // make one line allocate without bound.
  if (number >= kVoiceLimit) throw CompileError(msg::VoiceLimit, kVoiceLimit);
  if (song_.Voices.size() <= static_cast<size_t>(number)) song_.Voices.resize(static_cast<size_t>(number) + 1);
  VoiceFile& voice = song_.Voices[static_cast<size_t>(number)].emplace(common_.NextVoice);
  voice.Name = value;
  voice.Where = Here();
  voice.Request = song_.VoiceRequests.size() - 1;
}

}  // namespace quavert
