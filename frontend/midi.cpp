#include "midi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace frontend {

namespace {

// The project's values of a unit that has no volume or pan event yet.
constexpr int kDefaultVolume = 104;
constexpr int kDefaultPan = 64;
constexpr int kBendRange = 2;  // semitones either way
constexpr int kBendCentre = 8192;

// The largest delta time a variable-length quantity holds.
constexpr uint32_t kLargestDelta = 0x0FFFFFFF;

// One event of a track at its tick. Events of one tick go in the order of
// their rank: notes ending, controls, the bend, notes starting.
struct Event {
  int64_t tick;
  int rank;
  std::string bytes;  // status and data, or a meta event from its 0xFF on
};

enum Rank { kNoteOff, kControl, kBend, kNoteOn, kEnd };

void PutVariable(std::string& out, uint32_t value) {
  char bytes[4];
  int count = 0;
  do {
    bytes[count++] = static_cast<char>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out += static_cast<char>(bytes[--count] | 0x80);
  out += bytes[0];
}

void PutBig(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string Meta(int type, const std::string& data) {
  std::string bytes{'\xFF', static_cast<char>(type)};
  PutVariable(bytes, static_cast<uint32_t>(data.size()));
  return bytes + data;
}

std::string Channel(int status, int channel, int first, int second) {
  return {static_cast<char>(status | channel), static_cast<char>(first), static_cast<char>(second)};
}

// The track chunk of events, sorted here, ending at end or after its last event.
std::string Track(std::vector<Event> events, int64_t end) {
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return std::tie(a.tick, a.rank) < std::tie(b.tick, b.rank); });
  if (!events.empty()) end = std::max(end, events.back().tick);
  events.push_back({end, kEnd, Meta(0x2F, "")});
  std::string body;
  int64_t now = 0;
  for (const Event& event : events) {
    int64_t delta = event.tick - now;
    // A gap longer than a delta holds is bridged by empty text events.
    while (delta > kLargestDelta) {
      PutVariable(body, kLargestDelta);
      body += Meta(0x01, "");
      delta -= kLargestDelta;
    }
    PutVariable(body, static_cast<uint32_t>(delta));
    body += event.bytes;
    now = event.tick;
  }
  std::string chunk = "MTrk";
  PutBig(chunk, static_cast<uint32_t>(body.size()), 4);
  return chunk + body;
}

int Clamp(long value, int low, int high) { return static_cast<int>(std::clamp<long>(value, low, high)); }

}  // namespace

int MidiChannel(size_t track) {
  const int slot = static_cast<int>(track % 15);
  return slot < 9 ? slot : slot + 1;
}

int MidiNoteNumber(double pitch) {
  if (!std::isfinite(pitch)) return 0;
  const double nearest = std::round(std::clamp(pitch, -1e9, 1e9));
  if (nearest >= 0 && nearest <= 127) return static_cast<int>(nearest);
  // The note of the same name in the range: the lowest one above it, or the
  // highest one below it.
  const int pc = static_cast<int>(std::fmod(std::fmod(nearest, 12.0) + 12.0, 12.0));
  return nearest < 0 ? pc : 120 + pc <= 127 ? 120 + pc : 108 + pc;
}

int MidiVelocity(int velocity) { return 1 + Clamp(std::lround(std::clamp(velocity, 0, 128) * 126 / 128.0), 0, 126); }

int MidiVolume(int volume) { return Clamp(std::lround(std::clamp(volume, 0, 128) * 127 / 128.0), 0, 127); }

int MidiPan(int pan) {
  // 0 stays hard left, 64 the centre; 65 to 128 are spread over 65 to 127.
  pan = std::clamp(pan, 0, 128);
  return pan <= 64 ? pan : 64 + Clamp(std::lround((pan - 64) * 63 / 64.0), 1, 63);
}

std::string MidiFile(const SongView& song) {
  std::string file = "MThd";
  PutBig(file, 6, 4);
  PutBig(file, 1, 2);
  PutBig(file, static_cast<uint32_t>(song.units.size() + 1), 2);
  PutBig(file, static_cast<uint32_t>(std::clamp(song.timebase, 1, 0x7FFF)), 2);

  // The conductor track. A tempo slower than 24 bits of microseconds a beat
  // hold (3.6 BPM) is written as that slowest one.
  std::vector<Event> conductor;
  if (!song.title.empty()) conductor.push_back({0, kControl, Meta(0x03, song.title)});
  std::string tempo;
  const double microseconds = song.tempo > 0 ? 60e6 / song.tempo : 500000;
  PutBig(tempo, static_cast<uint32_t>(std::clamp(std::llround(microseconds), 1LL, 0xFFFFFFLL)), 3);
  conductor.push_back({0, kControl, Meta(0x51, tempo)});
  const std::string signature{static_cast<char>(std::clamp(song.beats, 1, 255)), 2, 24, 8};  // n/4
  conductor.push_back({0, kControl, Meta(0x58, signature)});
  if (song.loop > 0) conductor.push_back({song.loop, kControl, Meta(0x06, "loop start")});
  file += Track(std::move(conductor), song.end);

  for (size_t t = 0; t < song.units.size(); ++t) {
    const ViewUnit& unit = song.units[t];
    const int channel = MidiChannel(t);
    std::vector<Event> events;
    events.push_back({0, kControl, Meta(0x03, unit.name)});
    // Pitch bend range (registered parameter 0), then no parameter selected.
    for (const auto& [number, value] : {std::pair{101, 0}, {100, 0}, {6, kBendRange}, {38, 0}, {101, 127}, {100, 127}})
      events.push_back({0, kControl, Channel(0xB0, channel, number, value)});
    events.push_back({0, kControl, Channel(0xB0, channel, 7, MidiVolume(kDefaultVolume))});
    events.push_back({0, kControl, Channel(0xB0, channel, 10, MidiPan(kDefaultPan))});
    for (const ViewControl& control : unit.controls) {
      const bool volume = control.kind == ViewControl::Volume;
      events.push_back({std::max(0, control.clock), kControl,
                        Channel(0xB0, channel, volume ? 7 : 10, volume ? MidiVolume(control.value) : MidiPan(control.value))});
    }
    // A unit sounds one note at a time: a note still sounding when the next
    // starts ends there.
    int bend = kBendCentre;
    for (size_t i = 0; i < unit.notes.size(); ++i) {
      const ViewNote& note = unit.notes[i];
      const int64_t start = std::max(0, note.clock);
      int64_t stop = static_cast<int64_t>(note.clock) + note.length;
      if (i + 1 < unit.notes.size()) stop = std::min<int64_t>(stop, unit.notes[i + 1].clock);
      if (stop <= start || !std::isfinite(note.pitch)) continue;
      const double rest = note.pitch - std::round(note.pitch);
      const int number = MidiNoteNumber(note.pitch);
      const int wanted = Clamp(kBendCentre + std::lround(rest / kBendRange * kBendCentre), 0, 16383);
      if (wanted != bend) {
        bend = wanted;
        events.push_back({start, kBend, Channel(0xE0, channel, bend & 0x7F, bend >> 7)});
      }
      events.push_back({start, kNoteOn, Channel(0x90, channel, number, MidiVelocity(note.velocity))});
      events.push_back({stop, kNoteOff, Channel(0x80, channel, number, 64)});
    }
    file += Track(std::move(events), song.end);
  }
  return file;
}

}  // namespace frontend
