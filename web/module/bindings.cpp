// The browser module's own entry points beside the library's interface for
// tools: a compile whose voices the page supplies, and a renderer that the
// page drives a chunk at a time. quavert.js reads the library's records
// straight from the module's memory, at the offsets checked below.
#include <emscripten/emscripten.h>
#include <quavert/quavert.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render.h"

// The offsets quavert.js reads the records at (wasm32: 4-byte int, size_t
// and pointer).
static_assert(sizeof(quavert_diagnostic) == 24 && offsetof(quavert_diagnostic, line) == 4 &&
              offsetof(quavert_diagnostic, column) == 8 && offsetof(quavert_diagnostic, offset) == 12 &&
              offsetof(quavert_diagnostic, length) == 16 && offsetof(quavert_diagnostic, message) == 20);
static_assert(sizeof(quavert_note) == 32 && offsetof(quavert_note, clock) == 4 &&
              offsetof(quavert_note, length) == 8 && offsetof(quavert_note, key) == 12 &&
              offsetof(quavert_note, velocity) == 16 && offsetof(quavert_note, line) == 20 &&
              offsetof(quavert_note, column) == 24 && offsetof(quavert_note, offset) == 28);
static_assert(sizeof(quavert_song) == 24 && offsetof(quavert_song, beats) == 4 &&
              offsetof(quavert_song, tempo) == 8 && offsetof(quavert_song, loop_clock) == 12 &&
              offsetof(quavert_song, end_clock) == 16 && offsetof(quavert_song, last_clock) == 20);

namespace {

// Asks the page for the bytes of a voice (Module.readVoice(name) gives a
// Uint8Array or nothing): copied into memory of the module's heap that the
// caller frees, or null when the page has no such voice.
// clang-format off
EM_JS(unsigned char*, page_voice, (const char* name, size_t* size), {
  const bytes = Module.readVoice ? Module.readVoice(UTF8ToString(name)) : null;
  if (!bytes) return 0;
  const at = _malloc(Math.max(bytes.length, 1));
  HEAPU8.set(bytes, at);
  HEAPU32[size >> 2] = bytes.length;
  return at;
});
// clang-format on

struct FreeBytes {
  void operator()(unsigned char* p) const { std::free(p); }
};

// The voices one compile was given, kept until it returns.
struct Voices {
  std::vector<std::unique_ptr<unsigned char, FreeBytes>> held;
};

int ReadVoice(void* context, const char* name, const unsigned char** data, size_t* size) {
  size_t length = 0;
  unsigned char* bytes = page_voice(name, &length);
  if (bytes == nullptr) return 0;
  static_cast<Voices*>(context)->held.emplace_back(bytes);
  *data = bytes;
  *size = length;
  return 1;
}

}  // namespace

// A song being rendered: the renderer, or why the library refused the
// project.
struct Playback {
  std::unique_ptr<player::Renderer> renderer;
  std::string error;
  std::vector<int16_t> samples;
  bool borrowed = false;  // renders with the shared library
};

namespace {

// One started pxtone library, lent to one playback at a time: its start-up
// (noise tables, tens of milliseconds here) is then paid once rather than at
// every Play. Others start their own.
struct Lender {
  std::unique_ptr<player::Library> library;
  bool lent = false;
};

Lender& Shared() {
  static Lender lender;
  return lender;
}

}  // namespace

extern "C" {

// Compiles size bytes of text with the voices the page supplies.
EMSCRIPTEN_KEEPALIVE quavert_result* quavert_web_compile(const char* text, size_t size, int language, int encoding,
                                                         int suppress) {
  Voices voices;
  const quavert_options options{language, encoding, suppress, nullptr, ReadVoice, &voices};
  return quavert_compile(text, size, &options);
}

// Starts the shared library ahead of the first playback; 0 when it fails.
EMSCRIPTEN_KEEPALIVE int quavert_web_player_prepare() {
  Lender& shared = Shared();
  try {
    if (!shared.library) shared.library = std::make_unique<player::Library>();
  } catch (const std::exception&) {
    return 0;
  }
  return 1;
}

// Loads a project for rendering at rate frames a second, stereo; with loops
// > 0 the loop section sounds that many times and then fades out over fade
// seconds. Never null; quavert_web_player_error tells whether it loaded.
EMSCRIPTEN_KEEPALIVE Playback* quavert_web_player_open(const char* project, size_t size, int rate, int loops,
                                                      float fade) {
  auto playback = std::make_unique<Playback>();
  const std::string_view image(project, size);
  const player::Format format{rate, 2};
  const player::Span span{loops, fade};
  Lender& shared = Shared();
  try {
    if (!shared.lent && quavert_web_player_prepare()) {
      playback->renderer = std::make_unique<player::Renderer>(*shared.library, image, format, span);
      playback->borrowed = shared.lent = true;
    } else {
      playback->renderer = std::make_unique<player::Renderer>(image, format, span);
    }
  } catch (const std::exception& e) {
    playback->error = e.what();
    if (playback->error.empty()) playback->error = "the project cannot be rendered";
  }
  return playback.release();  // the page's until quavert_web_player_close
}

// Empty when the project loaded, else the library's reason.
EMSCRIPTEN_KEEPALIVE const char* quavert_web_player_error(const Playback* playback) {
  return playback->error.c_str();
}

// The frames of the whole render.
EMSCRIPTEN_KEEPALIVE double quavert_web_player_frames(const Playback* playback) {
  return playback->renderer ? static_cast<double>(playback->renderer->TotalFrames()) : 0.0;
}

// Renders up to frames frames into out as stereo floats in [-1, 1),
// interleaved; returns the frames written, 0 at the end.
EMSCRIPTEN_KEEPALIVE int quavert_web_player_render(Playback* playback, float* out, int frames) {
  if (!playback->renderer || frames <= 0) return 0;
  playback->samples.resize(static_cast<size_t>(frames) * 2);
  const size_t done = playback->renderer->Render(playback->samples);
  for (size_t i = 0; i < done * 2; ++i) out[i] = static_cast<float>(playback->samples[i]) / 32768.0f;
  return static_cast<int>(done);
}

EMSCRIPTEN_KEEPALIVE void quavert_web_player_close(Playback* playback) {
  std::unique_ptr<Playback> owned(playback);
  owned->renderer.reset();
  if (owned->borrowed) Shared().lent = false;
}

}  // extern "C"
