// The song's events: small records in one list, and their order by clock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quavert {

// Event kinds, numbered as the project file numbers them. kNote is the
// list's own: one record for the key, on and velocity events of a note, which
// the writer expands into those three.
enum EventKind : uint8_t {
  kNote = 0,
  kOn = 1,
  kKey = 2,
  kPanVolume = 3,
  kVelocity = 4,
  kVolume = 5,
  kPortamento = 6,
  kVoiceNo = 12,
  kGroupNo = 13,
  kPanTime = 15,
};

// One event: at Clock, unit Unit receives Value of kind Kind. A note record
// (kNote) holds the key in Value, its gate and velocity, and where its letter
// stands in the text.
struct Event {
  int32_t Clock;
  int32_t Value;
  uint8_t Unit;
  uint8_t Kind;
  uint8_t Velocity;  // kNote: the velocity, which 'v' keeps within 0..128
  int32_t Gate;      // kNote: the sounding length
  uint32_t Offset;   // kNote: the byte of its letter in the text

  // The number of events of the file this record stands for.
  size_t EventCount() const { return Kind == kNote ? 3 : 1; }
  bool operator==(const Event&) const = default;
};

// An ordered list of events. A note's three events travel as one record, so
// a song's notes take a third of the records.
class EventList {
 public:
  void Add(int32_t clock, uint8_t unit, uint8_t kind, int32_t value) {
    items_.push_back(Event{clock, value, unit, kind, 0, 0, 0});
    ++events_;
  }
  // The key, on and velocity events of a note, at one clock.
  void AddNote(int32_t clock, uint8_t unit, int32_t key, int32_t gate, int32_t velocity, size_t offset) {
    items_.push_back(Event{clock, key, unit, kNote, static_cast<uint8_t>(velocity), gate,
                           static_cast<uint32_t>(std::min<size_t>(offset, UINT32_MAX))});
    events_ += 3;
  }
  void Add(const Event& e) {
    items_.push_back(e);
    events_ += e.EventCount();
  }

  void Reserve(size_t records) { items_.reserve(records); }
  std::vector<Event>& Items() { return items_; }

  // The number of events, a note counting three.
  size_t Count() const { return events_; }
  const std::vector<Event>& Items() const { return items_; }

  // Ascending Clock; records of equal Clock keep the order they were added
  // in.
  void SortByClock();

 private:
  std::vector<Event> items_;
  size_t events_ = 0;
};

}  // namespace quavert
