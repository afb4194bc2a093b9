// Generates large songs for the benchmarks.
#pragma once

#include <string>

// An MML text of about `events` events: up to 50 units of notes with
// lengths, ties, slurs, control commands, directives and repeats. Small
// text, many events: what a warm loop over the interpreter wants.
std::string GenerateSong(long events);

// An MML text of exactly `events` events (at most 500000), every note written
// out: 50 units of notes with lengths, accidentals, ties, slurs and rests
// mixed, no repeats. What a user's large song looks like to a cold run.
std::string GenerateWrittenSong(long events);
