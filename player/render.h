// Rendering a written project through the pxtone playback library.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class pxtnService;

namespace player {

// 16-bit samples, interleaved when stereo. Mono is the stereo mix folded
// down: the library's own mono mix reads past the end of a voice's samples.
struct Format {
  int32_t rate = 44100;
  int32_t channels = 2;
};

// How much of the song: once from the start to its end, or with loops > 0
// the song and then its loop section until that has sounded `loops` times,
// then a fade-out over fadeSeconds (the song going on from the loop start).
// startClock starts the song there instead of at its beginning (the frames
// before it count as done).
struct Span {
  int32_t loops = 0;
  float fadeSeconds = 0;
  int32_t startClock = 0;
};

// The library refused the project; what() is its own error text.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The song is longer than the library can count in samples (2^31 at the
// rate asked for): a valid project that it cannot render.
class LengthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The library itself, started: its start-up builds noise tables (a few
// milliseconds), so a caller that loads many projects keeps one and lends it
// to one Renderer at a time.
class Library {
 public:
  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

 private:
  friend class Renderer;
  std::unique_ptr<pxtnService> service_;
};

class Renderer {
 public:
  // Loads a project image and gets its voices ready, with a library of its
  // own or a borrowed one. Throws LoadError, or LengthError.
  Renderer(std::string_view project, Format format, Span span = {});
  Renderer(Library& library, std::string_view project, Format format, Span span = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // A project without voices renders silence: the library leaves a unit's
  // voice pointer unset then, so it is never asked to sample one.
  bool HasVoices() const { return hasVoices_; }
  const Format& GetFormat() const { return format_; }
  int64_t TotalFrames() const { return total_; }
  int64_t FramesDone() const { return done_; }

  // Renders the next frames into out, as many as fit and remain; returns the
  // number of frames written, 0 once the render is whole.
  size_t Render(std::span<int16_t> out);

 private:
  void Load(std::string_view project);

  std::unique_ptr<Library> own_;
  pxtnService* service_;
  std::vector<int16_t> stereo_;  // the library's mix, for mono
  Format format_;
  Span span_;
  bool hasVoices_ = false;
  int64_t total_ = 0;
  int64_t fadeAt_ = -1;  // frame where the fade-out starts, -1 for none
  int64_t done_ = 0;
};

// Peak level and clipping of rendered samples.
struct Meter {
  void Add(std::span<const int16_t> samples, int32_t channels);
  // The peak in dB relative to full scale; -infinity for silence.
  double PeakDbfs() const;

  int32_t peak = 0;            // largest magnitude
  int64_t frames = 0;          // frames seen
  int64_t clipped = 0;         // samples at full scale: the mix was cut there
  int64_t firstClipFrame = -1;
};

// Renders the whole span (from its start clock) into memory.
std::vector<int16_t> RenderAll(std::string_view project, Format format, Span span = {});

}  // namespace player
