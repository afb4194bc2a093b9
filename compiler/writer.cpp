#include "writer.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "platform.h"
#include "stream.h"
#include "text.h"
#include "voices.h"
#include "wrapping.h"

namespace quavert {

namespace {

// The name chunk holds 16 bytes: a longer title is cut after its 13th byte,
// or its 14th when a double-byte character would be split, and the rest of
// the 16 filled with points.
std::string ShortTitle(const std::string& title) {
  if (title.size() <= 16) return title;
  const auto lead = [&](size_t i) { return IsLeadByte(static_cast<uint8_t>(title[i])); };
  size_t i = 0;
  while (i < 13) i += lead(i) ? 2 : 1;
  if (!lead(i)) ++i;
  std::string cut = title.substr(0, 16);
  for (size_t j = i; j < 16; ++j) cut[j] = '.';
  return cut;
}

// Which records go into the file: all, or those of units not muted.
struct Kept {
  const Song& song;
  bool anyMuted;
  bool operator()(const Event& e) const { return !anyMuted || !song.Muted[e.Unit]; }
};

// Encodes the kept records that merge yields into out, a block at a time in
// place in the stream, with clocks as steps from `previous`, the clock of the
// record before them. A note record stands for three events. Returns the
// number of units they use (the highest unit + 1).
int32_t EncodeEvents(ClockMerge& merge, const Kept& kept, int32_t previous, ByteStream& out) {
  constexpr size_t kBlock = 16384;
  uint8_t* start = out.Room(kBlock);
  uint8_t* p = start;
  int32_t units = 0;
  const auto encode = [&](const Event& e) {
    const int32_t delta = wrap::Sub(e.Clock, previous);
    if (e.Kind == kNote) {
      p = EncodeEvent(p, delta, e.Unit, kKey, e.Value);
      p = EncodeEvent(p, 0, e.Unit, kOn, e.Gate);
      p = EncodeEvent(p, 0, e.Unit, kVelocity, e.Velocity);
    } else {
      p = EncodeEvent(p, delta, e.Unit, e.Kind, e.Value);
    }
    previous = e.Clock;
    if (e.Unit >= units) units = e.Unit + 1;
    if (p > start + kBlock - 3 * kMaxEventBytes) {
      out.Claim(static_cast<size_t>(p - start));
      p = start = out.Room(kBlock);
    }
  };
  for (std::span<const Event* const> stretch; !(stretch = merge.Next()).empty();)
    for (const Event* e : stretch)
      if (kept(*e)) encode(*e);
  out.Claim(static_cast<size_t>(p - start));
  return units;
}

// Below this many records the events are encoded at once faster than a
// thread starts.
constexpr size_t kHalvesFrom = 32768;

// The clock that splits the records' span of clocks in two, with the clock
// of the last kept record below it; none when the span is a single clock.
struct Split {
  int64_t At;
  int32_t Previous;
};
std::optional<Split> SplitClocks(const EventList& list, const Kept& kept) {
  const size_t runs = list.Runs();
  if (runs == 0) return std::nullopt;
  int64_t low = INT64_MAX;
  int64_t high = INT64_MIN;
  for (size_t r = 0; r < runs; ++r) {
    const std::span<const Event> run = list.RunRecords(r);
    low = std::min<int64_t>(low, run.front().Clock);
    high = std::max<int64_t>(high, run.back().Clock);
  }
  if (low == high) return std::nullopt;
  Split split{low + (high - low + 1) / 2, 0};
  bool found = false;
  for (size_t r = 0; r < runs; ++r) {
    const std::span<const Event> run = list.RunRecords(r);
    const Event* e = FirstFrom(run, split.At);
    while (e != run.data() && !kept(e[-1])) --e;
    if (e != run.data() && (!found || e[-1].Clock > split.Previous)) {
      split.Previous = e[-1].Clock;
      found = true;
    }
  }
  return split;
}

void WriteEvents(ByteStream& out, const Song& song, bool inHalves, int32_t& unitCount) {
  const std::vector<Event>& events = song.Events.Items();
  const Kept kept{song, std::find(song.Muted.begin(), song.Muted.end(), true) != song.Muted.end()};
  size_t count = song.Events.Count();
  if (kept.anyMuted) {
    count = 0;
    for (const Event& e : events)
      if (kept(e)) count += e.EventCount();
  }
  out.WriteChunkHeader("Event V5", 0);
  out.WriteInt(static_cast<int32_t>(count), 4);

  const std::optional<Split> split =
      inHalves && events.size() >= kHalvesFrom ? SplitClocks(song.Events, kept) : std::nullopt;
  // The later clocks are encoded on a second thread into memory, the earlier
  // ones here into the stream, and then the later ones after them.
  ByteStream later;
  int32_t laterUnits = 0;
  std::exception_ptr failure;
  std::jthread thread;  // joined however this ends
  if (split) {
    later.Reserve(count * kMaxEventBytes / 2 + 1024);
    try {
      thread = std::jthread([&] {
        try {
          ClockMerge merge(song.Events, split->At);
          laterUnits = EncodeEvents(merge, kept, split->Previous, later);
        } catch (...) {
          failure = std::current_exception();
        }
      });
      platform::RunElsewhere(thread);
    } catch (const std::system_error&) {
      // No thread to be had: all is encoded here.
    }
  }
  if (!thread.joinable()) {
    ClockMerge merge(song.Events);
    unitCount = EncodeEvents(merge, kept, 0, out);
    return;
  }
  ClockMerge merge(song.Events, INT32_MIN, split->At);
  unitCount = EncodeEvents(merge, kept, 0, out);
  thread.join();
  if (failure) std::rethrow_exception(failure);
  out.Write(later.Bytes());
  unitCount = std::max(unitCount, laterUnits);
}

}  // namespace

void WriteProject(const Song& song, ByteStream& out, bool inHalves) {
  const MasterSettings& master = song.Master;

  out.Write("PTCOLLAGE-071119", 16);
  out.WriteInt(song.Version, 4);

  // Measures become clocks with the timing in force at the end of the source.
  const int32_t measure = wrap::Mul(master.Timebase, master.BeatNum);
  out.WriteChunkHeader("MasterV5", 15);
  out.WriteInt(master.Timebase, 2);
  out.WriteInt(master.BeatNum, 1);
  out.WriteFloat(master.BeatTempo);
  out.WriteInt(wrap::Mul(measure, master.LoopStartMeasure), 4);
  out.WriteInt(wrap::Mul(measure, master.EndMeasure), 4);

  int32_t unitCount = 0;
  WriteEvents(out, song, inHalves, unitCount);

  const std::string name = ShortTitle(song.Title);
  if (!name.empty()) {
    out.WriteChunkHeader("textNAME", static_cast<int32_t>(name.size()));
    out.Write(name);
  }
  // A title too long for the name chunk is kept whole as the comment's first line.
  const std::string comment = song.Title.size() > 16 ? song.Title + "\r\n" + song.Comment : song.Comment;
  if (!comment.empty()) {
    out.WriteChunkHeader("textCOMM", static_cast<int32_t>(comment.size()));
    out.Write(comment);
  }

  WriteVoiceSection(out, song.Voices, song.VoiceNames);

  for (const DelayEffect& d : song.Delays) {
    out.WriteChunkHeader("effeDELA", 12);
    out.WriteInt(d.Unit, 2);
    out.WriteInt(d.Group, 2);
    out.WriteFloat(d.Quant);
    out.WriteFloat(d.Freq);
  }
  for (const OverdriveEffect& o : song.Overdrives) {
    out.WriteChunkHeader("effeOVER", 16);
    out.WriteInt(0, 2);  // reserved
    out.WriteInt(o.Group, 2);
    out.WriteFloat(o.Cut);
    out.WriteFloat(o.Amp);
    out.WriteFloat(0.0f);  // reserved
  }

  out.WriteChunkHeader("num UNIT", 4);
  out.WriteInt(unitCount, 4);
  for (int32_t u = 0; u < unitCount; ++u) {
    out.WriteChunkHeader("assiUNIT", 20);
    out.WriteInt(u, 4);
    const size_t i = static_cast<size_t>(u);
    out.WriteNameField(i < song.UnitNames.size() && !song.UnitNames[i].empty() ? song.UnitNames[i]
                                                                               : Format("unit%.2d", u));
  }

  out.WriteChunkHeader("pxtoneND", 0);
}

}  // namespace quavert
