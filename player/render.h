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

// How much of the song, and how it sounds: from clock startClock (the
// frames before it count as done) to clock endClock (the song's end when
// negative or past it); with loops > 0 that and then its loop section (from
// the song's loop start, kept inside the range) until that has sounded
// `loops` times, then a fade-out over fadeSeconds, the song going on from
// the loop start. Units whose number is in `muted` are silent; every sample
// is scaled by `volume` (1: as the song says) and cut at full scale.
struct Span {
  int32_t loops = 0;
  float fadeSeconds = 0;
  int32_t startClock = 0;
  int32_t endClock = -1;
  std::vector<int> muted = {};
  float volume = 1;
};

// The song's own measures: its clocks per beat, beats per measure and tempo.
struct Timing {
  int32_t timebase = 480;
  int32_t beats = 4;
  float tempo = 120;
  int32_t ClocksPerMeasure() const { return timebase * beats; }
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
  const Timing& GetTiming() const { return timing_; }
  int64_t TotalFrames() const { return total_; }
  int64_t FramesDone() const { return done_; }

  // Renders the next frames into out, as many as fit and remain; returns the
  // number of frames written, 0 once the render is whole.
  size_t Render(std::span<int16_t> out);

  // Goes on from frame `frame` of the render (counted as FramesDone counts):
  // what a render of the same span that had come so far would render next.
  // The sound of notes that started before it starts afresh.
  void Skip(int64_t frame);

  // The song's clock that frame `frame` of the render stands on.
  int32_t ClockAt(int64_t frame) const;

 private:
  void Load(std::string_view project);
  void Prepare(int64_t sample);  // the library from that sample of the song on
  void RenderPiece(std::span<int16_t> out);
  int64_t SampleAt(int64_t frame) const;
  int64_t SampleOfClock(int32_t clock) const;

  std::unique_ptr<Library> own_;
  pxtnService* service_;
  std::vector<int16_t> stereo_;  // the library's mix, for mono
  Format format_;
  Span span_;
  Timing timing_;
  bool hasVoices_ = false;
  double samplesPerClock_ = 0;
  int64_t end_ = 0;        // frame where the range ends: the frames before are the song's samples
  int64_t loopStart_ = 0;  // sample that the loop goes back to
  int64_t total_ = 0;
  int64_t fadeAt_ = -1;  // frame where the fade-out starts, -1 for none
  int64_t fade_ = 0;     // its length in frames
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
