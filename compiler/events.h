// The song's events: small records in one list, and their order by clock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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
// (kNote) holds the key in Value, and its gate and velocity.
struct Event {
  int32_t Clock;
  int32_t Value;
  uint8_t Unit;
  uint8_t Kind;
  uint8_t Velocity;  // kNote: the velocity, which 'v' keeps within 0..128
  int32_t Gate;      // kNote: the sounding length

  // The number of events of the file this record stands for.
  size_t EventCount() const { return Kind == kNote ? 3 : 1; }
  bool operator==(const Event&) const = default;
};

// An ordered list of events. A note's three events travel as one record, so
// a song's notes take a third of the records.
class EventList {
 public:
  // Records are built in place: a record built aside and copied in would be
  // read back whole right after being written field by field, which stalls.
  void Add(int32_t clock, uint8_t unit, uint8_t kind, int32_t value) {
    Event& e = NewRecord(clock);
    e.Clock = clock;
    e.Value = value;
    e.Unit = unit;
    e.Kind = kind;
    ++events_;
  }
  // The key, on and velocity events of a note, at one clock.
  void AddNote(int32_t clock, uint8_t unit, int32_t key, int32_t gate, int32_t velocity) {
    Event& e = NewRecord(clock);
    e.Clock = clock;
    e.Value = key;
    e.Unit = unit;
    e.Kind = kNote;
    e.Velocity = static_cast<uint8_t>(velocity);
    e.Gate = gate;
    events_ += 3;
  }
  void Add(const Event& e) {
    NewRecord(e.Clock) = e;
    events_ += e.EventCount();
  }
  void Reserve(size_t records) { items_.reserve(records); }
  // Adds other's records after these, as if each had been added here.
  void Append(const EventList& other);
  void Clear() {
    items_.clear();
    ready_ = 0;
    events_ = 0;
    runs_ = 0;
  }

  // The number of events, a note counting three.
  size_t Count() const { return events_; }
  const std::vector<Event>& Items() const { return items_; }

  // Ascending Clock; records of equal Clock keep the order they were added
  // in.
  void SortByClock();

  // The list read in the order SortByClock gives, without moving a record:
  // a merge of its ascending runs (a song's units mostly add one each).
  // Holds for lists of at most kMergeRuns runs; sort one with more first.
  static constexpr size_t kMergeRuns = 64;
  // The number of ascending runs: a run ends where the clock steps back.
  // Kept as records are added, so that no pass over the list is needed.
  size_t Runs() const { return runs_; }
  // Where each of the first kMergeRuns runs starts.
  const std::array<size_t, kMergeRuns>& RunStarts() const { return runStarts_; }
  // The records of run r, one of the first kMergeRuns.
  std::span<const Event> RunRecords(size_t r) const {
    const size_t end = r + 1 < runs_ ? runStarts_[r + 1] : items_.size();
    return std::span<const Event>(items_).subspan(runStarts_[r], end - runStarts_[r]);
  }

 private:
  void SortItems();
  // A record at the end of the list for a clock, its memory ready.
  Event& NewRecord(int32_t clock) {
    NoteRun(clock);
    Ready();
    return items_.emplace_back();
  }
  void NoteRun(int32_t clock) {
    if (clock >= lastClock_ && runs_ > 0) [[likely]] {
      lastClock_ = clock;
      return;
    }
    if (runs_ < kMergeRuns) runStarts_[runs_] = items_.size();
    ++runs_;
    lastClock_ = clock;
  }
  // The memory of the next records is made present a stretch at a time,
  // ahead of their first writes.
  static constexpr size_t kReadyRecords = 4096;
  void Ready() {
    if (items_.size() >= ready_) [[unlikely]] MakeReady();
  }
  void MakeReady();

  std::vector<Event> items_;
  size_t ready_ = 0;  // records below this have their memory present
  size_t events_ = 0;
  size_t runs_ = 0;
  int32_t lastClock_ = 0;
  std::array<size_t, kMergeRuns> runStarts_{};
};

// The first record of an ascending run at `clock` or later (the end when
// none), found by halving.
const Event* FirstFrom(std::span<const Event> run, int64_t clock);

// Reads an event list of at most EventList::kMergeRuns ascending runs in
// clock order, records of equal clock in the order they were added, a stretch
// of clocks at a time: the runs' records in the stretch are gathered in run
// order and then put in clock order by counting (by insertion when they are
// few), in memory that stays in the cache. No record moves, and no scratch of
// the list's size is needed, so a cold run touches no more memory than the
// list itself.
class ClockMerge {
 public:
  // The records whose clocks are at least `from` and below `to`.
  explicit ClockMerge(const EventList& list, int64_t from = INT32_MIN, int64_t to = int64_t{INT32_MAX} + 1);

  // The records of the next stretch that holds any, in order; empty after
  // the last. Valid until the next call.
  std::span<const Event* const> Next();

 private:
  // A stretch spans 65536 clocks: the runs' heads are read in long
  // sequential pieces, which the processor prefetches, and a stretch's
  // records still fit in its second-level cache.
  static constexpr uint32_t kStretchBits = 16;

  size_t runs_ = 0;
  std::array<const Event*, EventList::kMergeRuns> head_{};
  std::array<const Event*, EventList::kMergeRuns> end_{};
  // The stretch's records as gathered and as ordered, with their clocks'
  // places in the stretch beside them.
  std::vector<const Event*> gathered_;
  std::vector<uint16_t> places_;
  std::vector<const Event*> ordered_;
  std::vector<uint16_t> orderedPlaces_;
};

}  // namespace quavert
