// Playing a render through the default audio output (SDL2).
#pragma once

#include <atomic>
#include <csignal>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "render.h"

namespace player {

// No audio output could be opened; what() is SDL's reason.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Renders and plays every frame, calling progress(frames played) about ten
// times a second and once at the end, and meter with every block sent.
// Returns false when stop became non-zero first (the output is cut at once).
bool Play(Renderer& renderer, const volatile std::sig_atomic_t& stop,
          const std::function<void(int64_t)>& progress, Meter& meter);
// The same, stopped from another thread.
bool Play(Renderer& renderer, const std::atomic<bool>& stop, const std::function<void(int64_t)>& progress,
          Meter& meter);

}  // namespace player
