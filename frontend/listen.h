// Listening to the compiled song: --wav renders the written project to a
// WAVE file, --play plays it, through the pxtone playback library.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

struct ListenOptions {
  std::string wave;       // --wav OUT.wav, the name on disk
  std::string waveShown;  // the same name in code page 932, for the lines printed
  bool play = false;
  int32_t rate = 44100;
  bool mono = false;
  int32_t loops = 0;  // 0: once to the end
  float fade = 3;
  bool Wanted() const { return !wave.empty() || play; }
};

// Sets the listening option `name` ("--wav", "--play", "--rate", "--mono",
// "--loops" or "--fade") from its value ("" for the flags). Returns the
// error line when the value is not one it takes.
std::optional<std::string> SetListenOption(ListenOptions& options, std::string_view name, std::string_view value);

// Every printed line goes through the program's print path; a line printed
// without its line break is a status that the next one overwrites.
using Print = std::function<void(const std::string& text, bool lineBreak)>;

// Renders and plays the project written from a source as the options say;
// prints a summary. source is the source's name on disk, sourceCp932 the
// name the library was given. Returns the exit status: 0, 1 on an error, 130
// when Ctrl-C stopped playing.
int Listen(const std::string& source, const std::string& sourceCp932, const ListenOptions& options,
           const Print& print);

}  // namespace frontend
