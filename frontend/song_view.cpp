#include "song_view.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <iterator>
#include <map>
#include <string_view>

#include "encoding.h"
#if QUAVERT_HAS_PLAYER
#include "contents.h"
#endif

namespace frontend {

namespace {

// A key of the example voices' tuning sounds at key / 256 - 27: o4 a, key
// 84 * 256, is MIDI note 57 (220 Hz on sine.ptvoice).
constexpr double kKeyToMidi = -27;

#if QUAVERT_HAS_PLAYER

// Event kinds as the format numbers them.
constexpr int kKey = 2, kPan = 3, kVolume = 5, kVoiceNumber = 12, kTuning = 14;

// A pxtone voice plays its wave at its natural rate, 110.25 Hz (MIDI 45, as
// sine.ptvoice's base key says), at key = base key + 27 * 256: a voice of
// another base key sounds that much off the example voices. A sample's or a
// noise's base key names the pitch it was recorded at, so there it cancels.
// Either is moved by its tuning factor.
double VoiceOffset(const player::VoiceTuning& voice) {
  constexpr int32_t kNaturalKey = 45 * 256;
  double semitones = voice.synthesized ? (kNaturalKey - voice.basicKey) / 256.0 : 0;
  if (voice.tuning > 0) semitones += 12 * std::log2(static_cast<double>(voice.tuning));
  return semitones;
}

// Each unit's voice, tuning and key events, by clock; a note takes the voice
// and tuning last set at or before its start.
struct Settings {
  std::vector<std::pair<int32_t, int32_t>> voices;  // clock, voice number
  std::vector<std::pair<int32_t, float>> tunings;   // clock, factor
  std::vector<std::pair<int32_t, int32_t>> keys;    // clock, key
};

template <class T>
T ValueAt(const std::vector<std::pair<int32_t, T>>& changes, int32_t clock, T initial) {
  const auto after = std::upper_bound(changes.begin(), changes.end(), clock,
                                      [](int32_t c, const std::pair<int32_t, T>& change) { return c < change.first; });
  return after == changes.begin() ? initial : std::prev(after)->second;
}

// A slurred chain is one note whose key changes while it sounds: it
// becomes a note for each key, one straight after the other. A key event
// where another note starts belongs to that note.
void SplitAtKeyChanges(const std::vector<std::pair<int32_t, int32_t>>& keys, std::vector<ViewNote>& notes) {
  std::vector<int32_t> starts;
  for (const ViewNote& note : notes) starts.push_back(note.clock);
  std::vector<ViewNote> split;
  for (const ViewNote& note : notes) {
    ViewNote part = note;
    const int64_t end = static_cast<int64_t>(note.clock) + note.length;
    for (auto key = std::upper_bound(keys.begin(), keys.end(), std::pair{note.clock, INT32_MAX});
         key != keys.end() && key->first < end; ++key) {
      if (std::binary_search(starts.begin(), starts.end(), key->first)) continue;
      part.length = key->first - part.clock;
      split.push_back(part);
      part.clock = key->first;
      part.length = static_cast<int32_t>(end - key->first);
      part.pitch = key->second / 256.0 + kKeyToMidi;
    }
    split.push_back(part);
  }
  notes = std::move(split);
}

// Corrects the pitches of the units' notes by the voice each plays with and
// gives the units their volume and pan, from the project's own contents.
void ReadProject(std::string_view project, std::vector<ViewUnit>& units) {
  player::Contents contents;
  try {
    contents = player::ReadContents(project);
  } catch (const player::LoadError&) {
    return;  // left as the example voices would sound; the project's own load reports the fault
  }
  std::map<int, Settings> settings;
  std::map<int, ViewUnit*> byNumber;
  for (ViewUnit& unit : units) byNumber[unit.number] = &unit;
  for (const player::UnitEvent& e : contents.events) {
    const auto unit = byNumber.find(e.unit);
    if (unit == byNumber.end()) continue;
    switch (e.kind) {
      case kKey: settings[e.unit].keys.emplace_back(e.clock, e.value); break;
      case kVoiceNumber: settings[e.unit].voices.emplace_back(e.clock, e.value); break;
      case kTuning: settings[e.unit].tunings.emplace_back(e.clock, std::bit_cast<float>(e.value)); break;
      case kVolume: unit->second->controls.push_back({e.clock, ViewControl::Volume, e.value}); break;
      case kPan: unit->second->controls.push_back({e.clock, ViewControl::Pan, e.value}); break;
      default: break;
    }
  }
  for (ViewUnit& unit : units) {
    const Settings& s = settings[unit.number];
    SplitAtKeyChanges(s.keys, unit.notes);
    for (ViewNote& note : unit.notes) {
      const int32_t voice = ValueAt<int32_t>(s.voices, note.clock, 0);
      if (voice >= 0 && static_cast<size_t>(voice) < contents.voices.size())
        note.pitch += VoiceOffset(contents.voices[static_cast<size_t>(voice)]);
      const float tuning = ValueAt<float>(s.tunings, note.clock, 1.0f);
      if (tuning > 0 && tuning != 1.0f) note.pitch += 12 * std::log2(static_cast<double>(tuning));
    }
  }
}

#endif

}  // namespace

SongView ViewOf(const quavert_result* result, bool utf8) {
  const auto text = [utf8](const char* s) { return s == nullptr ? std::string() : utf8 ? std::string(s) : TerminalText(s); };
  SongView view;
  view.title = text(quavert_result_title(result));
  if (const quavert_song* song = quavert_result_song(result)) {
    view.timebase = song->timebase;
    view.beats = song->beats;
    view.tempo = song->tempo;
    view.end = std::max(song->end_clock, song->last_clock);
    view.loop = std::max(0, song->loop_clock);
  }
  std::map<int, ViewUnit> units;
  for (size_t i = 0; i < quavert_result_note_count(result); ++i) {
    const quavert_note* note = quavert_result_note(result, i);
    ViewUnit& unit = units[note->unit];
    unit.notes.push_back({note->clock, note->length, note->key / 256.0 + kKeyToMidi, note->velocity});
  }
  for (auto& [number, unit] : units) {
    unit.number = number;
    unit.name = text(quavert_result_unit_name(result, number));
    std::stable_sort(unit.notes.begin(), unit.notes.end(),
                     [](const ViewNote& a, const ViewNote& b) { return a.clock < b.clock; });
    for (const ViewNote& note : unit.notes) view.end = std::max(view.end, note.clock + note.length);
    view.units.push_back(std::move(unit));
  }
#if QUAVERT_HAS_PLAYER
  size_t size = 0;
  if (const unsigned char* project = quavert_result_project(result, &size))
    ReadProject(std::string_view(reinterpret_cast<const char*>(project), size), view.units);
#endif
  return view;
}

}  // namespace frontend
