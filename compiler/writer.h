// The project file of a complete song.
#pragma once

#include "song.h"
#include "stream.h"

namespace quavert {

// Writes the song's project file into `out`. The song's events are read in
// clock order through a ClockMerge, so they must form at most
// EventList::kMergeRuns ascending runs; the song is read, never changed.
// Raises a CompileError when a voice file cannot be embedded. inHalves: the
// events of a large song are encoded in two spans of clocks at once, on two
// threads; the file is the same either way.
void WriteProject(const Song& song, ByteStream& out, bool inHalves = false);

}  // namespace quavert
