// The song as plain data: what the interpreter makes of the text and the
// writer turns into a project file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "events.h"
#include "log.h"

namespace quavert {

inline constexpr int32_t kUnitCount = 50;
inline constexpr size_t kEventLimit = 500000;  // events of the file, a note counting three

struct MasterSettings {
  uint16_t Timebase = 480;  // clocks of a beat
  uint8_t BeatNum = 4;      // beats of a measure
  float BeatTempo = 120.0f;
  int32_t LoopStartMeasure = 0;
  int32_t EndMeasure = 0;
  bool operator==(const MasterSettings&) const = default;
};

struct DelayEffect {
  uint16_t Unit = 0;  // 0 beat, 1 measure, 2 second
  uint16_t Group = 0;
  float Quant = 33.3f;
  float Freq = 3.3f;
  bool operator==(const DelayEffect&) const = default;
};

struct OverdriveEffect {
  uint16_t Group = 0;
  float Cut = 90.0f;
  float Amp = 2.0f;
  bool operator==(const OverdriveEffect&) const = default;
};

// A voice as "#voice" assigned it: its name as written, the settings in
// force then, and where it stood.
struct VoiceFile {
  std::string Name;
  int32_t BaseKey = 69;
  float Correct = 1.0f;
  int32_t Options = 2;
  Place Where;
  size_t Request = 0;  // the "#voice" that assigned it, in Song::VoiceRequests
  bool operator==(const VoiceFile&) const = default;
};

// Every "#voice" in the order of the text, with the log as it stood right
// after its echo: the voice edge looks each one up in this order, and the
// first that is not found is the compile's error, as if it had been raised
// there.
struct VoiceRequest {
  std::string Name;
  Place Where;
  Log::Mark LogMark;
};

struct Song {
  int32_t Version = 914;
  MasterSettings Master;
  std::string Title = "Untitled";  // as written; the file holds 16 bytes of it
  std::string Comment;             // each line ended by CR LF
  std::vector<DelayEffect> Delays;
  std::vector<OverdriveEffect> Overdrives;
  std::vector<std::string> UnitNames;        // by unit number; "" for the default name
  std::vector<std::string> VoiceNames;       // by voice number; "" for the file's name
  std::vector<std::optional<VoiceFile>> Voices;  // by voice number; none: the built-in voice
  std::vector<VoiceRequest> VoiceRequests;
  std::array<bool, kUnitCount> Muted{};      // units whose events the file leaves out
  EventList Events;                          // as made; sorted by clock for the writer
};

}  // namespace quavert
