#!/usr/bin/env python3
"""Reads a MIDI file with mido and prints what it holds, one item a line,
for the tests to compare with the song it was made from:

  file TYPE TICKS_PER_BEAT TRACKS
  tempo TRACK TICK MICROSECONDS
  time_signature TRACK TICK NUMERATOR DENOMINATOR
  name TRACK TEXT                      (the track's name)
  marker TRACK TICK TEXT
  control TRACK TICK CHANNEL NUMBER VALUE
  bend TRACK TICK CHANNEL PITCH        (mido's pitch: -8192 to 8191)
  note TRACK CHANNEL NUMBER VELOCITY START END
  end TRACK TICK

Texts are read as UTF-8. A note is paired with the first note off (or note
on of velocity 0) of its channel and number after it."""
import sys

import mido

midi = mido.MidiFile(sys.argv[1], charset="utf-8")
print("file", midi.type, midi.ticks_per_beat, len(midi.tracks))
for index, track in enumerate(midi.tracks):
    tick = 0
    sounding = {}
    for message in track:
        tick += message.time
        kind = message.type
        if kind == "set_tempo":
            print("tempo", index, tick, message.tempo)
        elif kind == "time_signature":
            print("time_signature", index, tick, message.numerator, message.denominator)
        elif kind == "track_name":
            print("name", index, message.name)
        elif kind == "marker":
            print("marker", index, tick, message.text)
        elif kind == "control_change":
            print("control", index, tick, message.channel, message.control, message.value)
        elif kind == "pitchwheel":
            print("bend", index, tick, message.channel, message.pitch)
        elif kind == "note_on" and message.velocity > 0:
            sounding.setdefault((message.channel, message.note), []).append((tick, message.velocity))
        elif kind in ("note_on", "note_off"):
            start, velocity = sounding[(message.channel, message.note)].pop(0)
            print("note", index, message.channel, message.note, velocity, start, tick)
        elif kind == "end_of_track":
            print("end", index, tick)
    if any(sounding.values()):
        sys.exit("track %d: a note without its note off" % index)
