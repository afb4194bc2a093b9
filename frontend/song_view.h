// What the other views of a compiled song show (the MIDI file, the piano
// roll): its notes by unit at the pitch they sound, with the unit's volume
// and pan, gathered from one compile's result and the project it made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quavert/quavert.h"

namespace frontend {

struct ViewNote {
  int32_t clock = 0;
  int32_t length = 0;  // the sounding length (gate), in clocks
  double pitch = 0;    // the MIDI note number it sounds at (69: 440 Hz), with its fraction
  int velocity = 0;    // as the project holds it, 0 to 128
};

// A volume or pan event of a unit, its value as the project holds it
// (volume 0 to 128; pan 0 left, 64 centre, 128 right).
struct ViewControl {
  enum Kind { Volume, Pan };
  int32_t clock = 0;
  Kind kind = Volume;
  int value = 0;
};

struct ViewUnit {
  int number = 0;    // the unit's number in the song (U)
  std::string name;  // UTF-8
  std::vector<ViewNote> notes;        // by clock
  std::vector<ViewControl> controls;  // by clock
};

struct SongView {
  std::string title;  // UTF-8; may be empty
  int32_t timebase = 480;  // clocks per beat
  int beats = 4;           // beats per measure
  double tempo = 120;      // beats per minute
  int32_t end = 0;         // the clock where the song ends: its last note's end, or its end measure
  int32_t loop = 0;        // the clock where the player's loop starts (#loopstart); 0: the start
  std::vector<ViewUnit> units;  // the units that sound (hold a note), by number
};

// The view of a result that made a project. Pitches are corrected by the
// voice each note is played with, and volume and pan read from the project,
// where the build has the pxtone library to read it with; else a note
// sounds at key / 256 - 27 (as the example voices are tuned) and units have
// no controls. utf8: the result's texts are UTF-8, else code page 932.
SongView ViewOf(const quavert_result* result, bool utf8);

}  // namespace frontend
