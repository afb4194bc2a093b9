// A song as a piano roll, an SVG picture: time across, pitch up, a note a
// bar coloured by its unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "song_view.h"

namespace frontend {

// Where the roll's parts lie, in pixels. A note of pitch p (rounded to a
// row) starting at clock c lies from x = left + c * clockWidth, with its
// row's top at top + (highest - p) * rowHeight.
struct RollLayout {
  double left = 0, top = 0;      // the corner of the plot (time 0, the highest row's top)
  double width = 0, height = 0;  // of the plot
  double clockWidth = 0;         // pixels a clock
  double rowHeight = 0;          // pixels a semitone
  int lowest = 0, highest = 0;   // the MIDI note numbers of the bottom and top rows
  int32_t measureClocks = 0;
  int measures = 0;              // shown, the last one ending at or after the song's end
  int measureStep = 1;           // every how many measures a line and a number stand
  double pictureWidth = 0, pictureHeight = 0;
};

// The width grows with the song's length, 40 pixels a beat, but not below
// 720 pixels for a short song nor above 14000 for a long one; the rows are
// 5 to 14 pixels high, the range the notes use and a little room, at least
// an octave.
RollLayout LayoutOf(const SongView& song);

// The SVG text: the title and the tempo, metre and length above a legend of
// the units' names in their colours (in rows of at most 1000 pixels);
// measure lines numbered from 0, as `T` counts measures (thinned to every
// 2nd, 4th, 5th, 10th ... where measures are narrow), beat lines where beats
// are wide enough; the rows of black keys shaded and each C labelled with
// its name (C4 is MIDI note 60), again every 1200 pixels or so; a dashed
// line where the player's loop starts.
std::string PianoRoll(const SongView& song);

// The colour of the nth unit (as "#rrggbb"): twelve colours, in turn.
const char* UnitColour(size_t index);

}  // namespace frontend
