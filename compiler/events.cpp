#include "events.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform.h"

namespace quavert {

namespace {

// Clocks as unsigned keys that sort in the same order.
inline uint32_t ClockKey(const Event& e) { return static_cast<uint32_t>(e.Clock) ^ 0x80000000u; }

}  // namespace

// A stable least-significant-digit radix sort on the clock: a few linear
// passes over compact records, however the units interleave. One scan counts
// all three digits and sees whether the list is sorted already; a digit that
// is the same in every record needs no pass, so a song of up to four million
// clocks takes two.
void EventList::SortByClock() {
  SortItems();
  // One run now.
  runs_ = items_.empty() ? 0 : 1;
  runStarts_[0] = 0;
  lastClock_ = items_.empty() ? 0 : items_.back().Clock;
}

void EventList::SortItems() {
  const size_t n = items_.size();
  if (n < 2) return;
  if (n < 256) {
    std::stable_sort(items_.begin(), items_.end(), [](const Event& a, const Event& b) { return a.Clock < b.Clock; });
    return;
  }
  constexpr unsigned kDigits = 3;
  constexpr unsigned kShift[kDigits] = {0, 11, 22};
  constexpr uint32_t kMask = (1u << 11) - 1;
  std::vector<size_t> counts(kDigits * (kMask + 1));
  bool sorted = true;
  uint32_t previous = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t key = ClockKey(items_[i]);
    sorted = sorted && previous <= key;
    previous = key;
    for (unsigned d = 0; d < kDigits; ++d) ++counts[d * (kMask + 1) + ((key >> kShift[d]) & kMask)];
  }
  if (sorted) return;

  // The passes move records between the list and the scratch space, as bytes.
  constexpr size_t kSize = sizeof(Event);
  const auto own = std::make_unique_for_overwrite<char[]>(n * kSize);
  char* const scratch = own.get();
  char* from = reinterpret_cast<char*>(items_.data());
  char* to = scratch;
  for (unsigned d = 0; d < kDigits; ++d) {
    size_t* start = counts.data() + d * (kMask + 1);
    if (start[(ClockKey(items_[0]) >> kShift[d]) & kMask] == n) continue;  // one digit for all
    size_t sum = 0;
    for (uint32_t b = 0; b <= kMask; ++b) {
      const size_t count = start[b];
      start[b] = sum;
      sum += count;
    }
    for (size_t i = 0; i < n; ++i) {
      Event e;
      std::memcpy(&e, from + i * kSize, kSize);
      std::memcpy(to + start[(ClockKey(e) >> kShift[d]) & kMask]++ * kSize, &e, kSize);
    }
    std::swap(from, to);
  }
  if (from != reinterpret_cast<char*>(items_.data())) std::memcpy(items_.data(), from, n * kSize);
}

void EventList::MakeReady() {
  const size_t size = items_.size();
  ready_ = std::min(items_.capacity(), size + kReadyRecords);
  if (ready_ > size)
    platform::Prefault(items_.data() + size, (ready_ - size) * sizeof(Event));
  else
    ready_ = size + 1;  // full: the list moves, and the next record asks again
}

void EventList::Append(const EventList& other) {
  if (other.items_.empty()) return;
  const size_t base = items_.size();
  if (items_.capacity() - base >= other.items_.size())
    platform::Prefault(items_.data() + base, other.items_.size() * sizeof(Event));
  // Other's first run goes on with this list's last unless its clock steps back.
  const size_t first = runs_ > 0 && other.items_.front().Clock >= lastClock_ ? 1 : 0;
  for (size_t r = first; r < other.runs_; ++r) {
    if (runs_ < kMergeRuns) runStarts_[runs_] = base + other.runStarts_[r];
    ++runs_;
  }
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
  events_ += other.events_;
  lastClock_ = other.lastClock_;
}

const Event* FirstFrom(std::span<const Event> run, int64_t clock) {
  return run.data() + (std::partition_point(run.begin(), run.end(), [clock](const Event& e) { return e.Clock < clock; }) -
                       run.begin());
}

ClockMerge::ClockMerge(const EventList& list, int64_t from, int64_t to) {
  if (list.Runs() > EventList::kMergeRuns) throw std::logic_error("ClockMerge: too many runs");
  runs_ = list.Runs();
  for (size_t r = 0; r < runs_; ++r) {
    const std::span<const Event> run = list.RunRecords(r);
    head_[r] = FirstFrom(run, from);
    end_[r] = FirstFrom(run, to);
  }
}

std::span<const Event* const> ClockMerge::Next() {
  // The stretch: the aligned span of clocks that holds the earliest head.
  uint32_t first = UINT32_MAX;
  bool any = false;
  for (size_t r = 0; r < runs_; ++r) {
    if (head_[r] == end_[r]) continue;
    any = true;
    first = std::min(first, ClockKey(*head_[r]));
  }
  if (!any) return {};
  constexpr uint32_t kMask = (1u << kStretchBits) - 1;
  const uint64_t stretchEnd = static_cast<uint64_t>(first & ~kMask) + kMask + 1;
  // Each run's records in the stretch, with their clocks' places in it.
  size_t n = 0;
  for (size_t r = 0; r < runs_; ++r) {
    const Event* const from = head_[r];
    const Event* to = from;
    while (to != end_[r] && ClockKey(*to) < stretchEnd) ++to;
    head_[r] = to;
    const size_t count = static_cast<size_t>(to - from);
    if (count == 0) continue;
    if (gathered_.size() < n + count) {
      gathered_.resize(2 * (n + count));
      places_.resize(2 * (n + count));
    }
    for (size_t i = 0; i < count; ++i) {
      gathered_[n + i] = from + i;
      places_[n + i] = static_cast<uint16_t>(ClockKey(from[i]) & kMask);
    }
    n += count;
  }
  if (n <= 32) {
    // Few, as in a sparse song: a stable insertion sort costs less than
    // counting into every bucket.
    for (size_t i = 1; i < n; ++i) {
      const Event* const e = gathered_[i];
      const uint16_t place = places_[i];
      size_t j = i;
      for (; j > 0 && places_[j - 1] > place; --j) {
        gathered_[j] = gathered_[j - 1];
        places_[j] = places_[j - 1];
      }
      gathered_[j] = e;
      places_[j] = place;
    }
    return {gathered_.data(), n};
  }
  if (ordered_.size() < n) {
    ordered_.resize(gathered_.size());
    orderedPlaces_.resize(gathered_.size());
  }
  // Put in order of place by counting, stably, in two passes of a few
  // buckets each: the low bits of the place, then the high bits.
  constexpr uint32_t kDigitBits = (kStretchBits + 1) / 2;
  const auto pass = [n](const Event* const* fromEvents, const uint16_t* fromPlaces, const Event** toEvents,
                        uint16_t* toPlaces, uint32_t shift) {
    constexpr uint32_t kDigit = (1u << kDigitBits) - 1;
    std::array<uint32_t, kDigit + 2> counts{};
    for (size_t i = 0; i < n; ++i) ++counts[((fromPlaces[i] >> shift) & kDigit) + 1];
    for (size_t b = 1; b < counts.size(); ++b) counts[b] += counts[b - 1];
    for (size_t i = 0; i < n; ++i) {
      const uint32_t at = counts[(fromPlaces[i] >> shift) & kDigit]++;
      toEvents[at] = fromEvents[i];
      toPlaces[at] = fromPlaces[i];
    }
  };
  pass(gathered_.data(), places_.data(), ordered_.data(), orderedPlaces_.data(), 0);
  pass(ordered_.data(), orderedPlaces_.data(), gathered_.data(), places_.data(), kDigitBits);
  return {gathered_.data(), n};
}

}  // namespace quavert
