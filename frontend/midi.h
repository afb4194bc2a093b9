// A song as a Standard MIDI File, for any sequencer or DAW.
#pragma once

#include <cstddef>
#include <string>

#include "song_view.h"

namespace frontend {

// The file's bytes: format 1, its division the song's timebase (one tick a
// clock). The first track holds the title, the tempo, the time signature
// and a marker "loop start" where the player's loop starts (unless at the
// start), and ends where the song ends; then one track a unit, named by the unit, on
// the channel MidiChannel gives. Each track first sets the pitch bend range
// to 2 semitones, the volume and the pan to the project's defaults (104 and
// centre), then holds its controls (volume as controller 7, pan as 10) and
// notes: the nearest note number to the pitch, the rest as pitch bend set
// before the note; velocity 0 to 128 scaled to 1 to 127; the note off at
// the end of its gate. A note beyond MIDI's range is moved into it by
// octaves; a note of no length is left out. Texts are written as they are
// given (UTF-8).
std::string MidiFile(const SongView& song);

// The channel (0 to 15) of the nth unit track: 15 channels in order,
// channel 10 (9 here) left out because General MIDI players keep it for
// drums, used again from the 16th unit on.
int MidiChannel(size_t track);

// The note number of a pitch: the nearest one, moved into MIDI's 0 to 127 by
// octaves when beyond it.
int MidiNoteNumber(double pitch);

// The meaning of a velocity and of a volume or pan value of the project in
// MIDI (the bytes written).
int MidiVelocity(int velocity);
int MidiVolume(int volume);
int MidiPan(int pan);

}  // namespace frontend
