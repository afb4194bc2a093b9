// Arbitrary MML compiled, and every project that compiles loaded by the pxtone
// playback library, the format's own reader, and its start rendered. A
// project it refuses, or one that makes it crash, is a finding. The program's
// folder holds a small "voice" folder, so "#voice" lines find real files.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "quavert/quavert.h"
#include "render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  QuavertSetErrorMessageOptions(15);
  unlink("out.ptcop");
  if (QuavertCompile("out.mml", text.c_str()) != crOk) return 0;
  std::ifstream in("out.ptcop", std::ios::binary);
  const std::string project((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Mono and stereo both: the library mixes them differently.
  const player::Format format{11025, size % 2 == 0 ? 2 : 1};
  try {
    player::Renderer renderer(project, format);
    // Half a second: long enough for the first notes and effects.
    std::vector<int16_t> slice(static_cast<size_t>(format.rate / 2 * format.channels));
    renderer.Render(slice);
  } catch (const player::LengthError&) {
    // A valid project longer than the library counts: it is not asked to.
  } catch (const player::LoadError& e) {
    std::fprintf(stderr, "pxtone refused a compiled project: %s\n", e.what());
    abort();
  }
  return 0;
}
