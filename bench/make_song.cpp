// make_song [--written] EVENTS FILE: writes a generated song of about EVENTS
// events; with --written, one of exactly EVENTS events with every note
// written out.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "song_generator.h"

int main(int argc, char** argv) {
  const bool written = argc == 4 && std::string(argv[1]) == "--written";
  if (argc != 3 && !written) {
    std::fprintf(stderr, "usage: make_song [--written] EVENTS FILE\n");
    return 1;
  }
  const long events = std::atol(argv[argc - 2]);
  const char* const file = argv[argc - 1];
  const std::string mml = written ? GenerateWrittenSong(events) : GenerateSong(events);
  FILE* f = std::fopen(file, "wb");
  if (!f || std::fwrite(mml.data(), 1, mml.size(), f) != mml.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", file);
    return 1;
  }
  return 0;
}
