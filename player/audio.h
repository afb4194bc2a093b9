// Playing renders through an audio output: the default one (SDL2), or any
// other that takes queued samples.
#pragma once

#include <atomic>
#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>

#include "render.h"

namespace player {

// No audio output could be opened; what() is SDL's reason.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where samples go to be heard: a queue that the output drains in real
// time once started.
class Output {
 public:
  virtual ~Output() = default;
  virtual void Queue(std::span<const int16_t> samples) = 0;  // throws AudioError
  virtual int64_t QueuedFrames() = 0;
  virtual void Clear() = 0;           // drops what is queued and not yet taken
  virtual void Pause(bool paused) = 0;
  virtual void Wait(int milliseconds) = 0;
  virtual int64_t BufferFrames() = 0;  // what the output itself holds once taken from the queue
};

// The default audio output, in the format given. Throws AudioError.
std::unique_ptr<Output> OpenAudio(const Format& format);

// What plays: a renderer that its owner may replace while it plays.
class Source {
 public:
  virtual ~Source() = default;
  virtual Renderer& Current() = 0;
  // Called every few milliseconds with the frames of Current() heard so far
  // (the queue not yet taken left out). Returns true when Current() is
  // another renderer now, gone on from the frame heard: what is queued of
  // the one before is dropped, so that the new one is heard within the
  // output's own buffer.
  virtual bool Update(int64_t heard) = 0;
  // Whether to wait on, silent, once Current() is heard whole.
  virtual bool Lasts() const { return false; }
};

// Renders and plays the source, a second queued ahead in blocks of about
// 50 ms, calling meter with every block sent. Returns false when stop became
// non-zero first (the output is cut at once), true when the source was
// heard whole.
bool Play(Source& source, Output& output, const volatile std::sig_atomic_t& stop, Meter& meter);

// One render through the default audio output, calling progress(frames
// heard) about ten times a second and once at the end. Throws AudioError.
bool Play(Renderer& renderer, const volatile std::sig_atomic_t& stop, const std::function<void(int64_t)>& progress,
          Meter& meter);
// The same, stopped from another thread.
bool Play(Renderer& renderer, const std::atomic<bool>& stop, const std::function<void(int64_t)>& progress,
          Meter& meter);

}  // namespace player
