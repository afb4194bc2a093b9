// The events of a large song encoded in two spans of clocks at once, on two
// threads, make the same file as encoded in one pass.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "song.h"
#include "stream.h"
#include "writer.h"

namespace {

using quavert::Song;

std::string Written(const Song& song, bool inHalves) {
  quavert::ByteStream out;
  quavert::WriteProject(song, out, inHalves);
  return std::string(out.Bytes());
}

// Units a run each: notes every `step` clocks from `start`, with a volume
// event now and then; `units` times `notes` records in all.
Song Blocks(int units, int notes, int32_t start = 0, int32_t step = 120) {
  Song song;
  for (int u = 0; u < units; ++u)
    for (int i = 0; i < notes; ++i) {
      const int32_t clock = start + i * step;
      if (i % 97 == 0) song.Events.Add(clock, static_cast<uint8_t>(u), quavert::kVolume, 100 - u);
      song.Events.AddNote(clock, static_cast<uint8_t>(u), (60 + i % 24) * 256, 90 + u, 100);
    }
  return song;
}

struct Case {
  const char* name;
  std::function<Song()> make;
};

class EncodeInHalves : public ::testing::TestWithParam<Case> {};

TEST_P(EncodeInHalves, SameFile) {
  Song song = GetParam().make();
  ASSERT_GE(song.Events.Items().size(), 32768u) << "too few records to be split";
  // As the compile does: a list of more runs than a merge takes is sorted.
  if (song.Events.Runs() > quavert::EventList::kMergeRuns) song.Events.SortByClock();
  EXPECT_EQ(Written(song, false), Written(song, true));
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeInHalves,
    ::testing::Values(
        Case{"UnitsARunEach", [] { return Blocks(50, 1000); }},
        Case{"SomeUnitsMuted",
             [] {
               Song song = Blocks(50, 1000);
               song.Muted[3] = song.Muted[7] = song.Muted[49] = true;
               return song;
             }},
        // the last record kept before the split is far back in the list
        Case{"OnlyLateRecordsKeptInOneUnit",
             [] {
               Song song = Blocks(40, 1000);
               for (int u = 0; u < 40; ++u)
                 for (int i = 0; i < 20; ++i) song.Events.AddNote(200000 + i * 60, static_cast<uint8_t>(u), 0, 1, 1);
               song.Muted.fill(true);
               song.Muted[5] = false;
               return song;
             }},
        Case{"NothingKeptBeforeTheSplit",
             [] {
               Song song = Blocks(30, 1200);
               song.Events.AddNote(1000000, 31, 0, 1, 1);
               for (int u = 0; u < 30; ++u) song.Muted[static_cast<size_t>(u)] = true;
               return song;
             }},
        Case{"OneClockForAll", [] { return Blocks(50, 1000, 480, 0); }},
        Case{"ClocksAtBothEnds",
             [] {
               Song song = Blocks(20, 2000, -100000, 90);
               song.Events.AddNote(INT32_MIN, 20, 0, 1, 1);
               song.Events.AddNote(INT32_MAX, 20, 0, 1, 1);
               song.Events.Add(INT32_MAX, 21, quavert::kVolume, 1);
               return song;
             }},
        // many records on the clock the spans split at, from several units
        Case{"RecordsOnTheSplittingClock", [] {
               Song song = Blocks(40, 1000, 0, 2);
               for (int u = 0; u < 40; ++u) song.Events.AddNote(999, static_cast<uint8_t>(u), u * 256, 5, 5);
               return song;
             }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
