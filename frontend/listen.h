// Listening to the compiled song: --wav renders it to a WAVE file, --play
// plays it, through the pxtone playback library; --watch compiles it again
// on every save, and with --play the new version takes over as it plays.
#pragma once

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compile.h"
#include "console.h"

namespace player {
class Output;
}

namespace frontend {

struct ListenOptions {
  std::string wave;  // --wav OUT.wav; "-" for standard output
  bool play = false;
  bool watch = false;
  int32_t rate = 44100;
  bool mono = false;
  int32_t loops = 0;  // 0: once to the end
  float fade = 3;
  std::string from, to;    // a measure number or LINE:COLUMN; empty: the song's start, its end
  std::string solo, mute;  // units, comma separated
  double gain = 0;         // decibels
  bool Wanted() const { return !wave.empty() || play; }
};

// Sets the listening option `name` ("--wav", "--play", "--watch", "--rate",
// "--mono", "--loops", "--fade", "--from", "--to", "--solo", "--mute" or
// "--gain") from its value ("" for the flags). Returns the error line when
// the value is not one it takes.
std::optional<std::string> SetListenOption(ListenOptions& options, std::string_view name, std::string_view value);

// Renders and plays a compiled song as the options say; prints a summary.
// Returns the exit status: 0, 1 on an error, 130 when Ctrl-C stopped it.
int Listen(const std::string& file, Compiled song, const CompileOptions& compile,
           const ListenOptions& options, Console& console);

// Compiles the file, then again each time it or a voice it names is saved,
// until Ctrl-C (status 130); with --play it plays all along through output
// (nullptr: the default audio output). stop, when given, ends it instead of
// Ctrl-C.
int Watch(const std::string& file, const CompileOptions& compile, const ListenOptions& options, Console& console,
          player::Output* output = nullptr, const volatile std::sig_atomic_t* stop = nullptr);

}  // namespace frontend
