#include "events.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

}  // namespace quavert
