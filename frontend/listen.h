// Listening to the compiled song: --wav renders the written project to a
// WAVE file, --play plays it, through the pxtone playback library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

struct ListenOptions {
  std::string wave;  // --wav OUT.wav
  bool play = false;
  int32_t rate = 44100;
  bool mono = false;
  int32_t loops = 0;  // 0: once to the end
  float fade = 3;
  bool Wanted() const { return !wave.empty() || play; }
};

// Takes the listening options (anywhere before "--"; "--name value" or
// "--name=value") out of args. Returns the error line, or "" when all is well.
std::string TakeListenOptions(std::vector<std::string>& args, ListenOptions& options);

// Every printed line goes through the program's print path; a line printed
// without its line break is a status that the next one overwrites.
using Print = void (*)(const std::string& text, bool lineBreak);

// Renders and plays the project written from sourceFile as the options say;
// prints a summary. Returns the exit status: 0, 1 on an error, 130 when
// Ctrl-C stopped playing.
int Listen(const std::string& sourceFile, const ListenOptions& options, Print print);

// The usage lines of the listening options.
std::vector<std::string> ListenUsage();

}  // namespace frontend
