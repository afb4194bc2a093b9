/*
 * Plays projects on a background thread, one at a time, and renders them to WAVE files on the
 * caller's thread. Play and the destructor both go through Stop, which joins any running thread
 * before another can start. Failures that happen on the playing thread are queued under mutex_,
 * and the server collects them later through TakeReports.
 */
#include "sound.h"

#include <utility>

#include "audio.h"
#include "render.h"
#include "wave.h"

namespace lsp {

PlayerHost::~PlayerHost() { Stop(); }

void PlayerHost::Stop() {
  // The flag is raised before the join so that the playing loop sees it and returns; it is lowered
  // after, so that the next Play does not start already stopped.
  stop_ = true;
  if (playing_.joinable()) playing_.join();
  stop_ = false;
}

std::string PlayerHost::Play(std::string project, int32_t clock) {
  Stop();
  // Loading the project here tells a refused one at once; the playing
  // thread owns the renderer from then on.
  std::unique_ptr<player::Renderer> renderer;
  try {
    renderer = std::make_unique<player::Renderer>(project, player::Format{}, player::Span{.startClock = clock});
  } catch (const std::exception& e) {
    return std::string("pxtone cannot load the project: ") + e.what();
  }
  // Stop has already joined the thread before this point, so playing_ holds no running thread when
  // it is replaced.
  playing_ = std::jthread([this, renderer = std::move(renderer)] {
    try {
      player::Meter meter;
      player::Play(*renderer, stop_, [](int64_t) {}, meter);
    } catch (const std::exception& e) {
      // This runs on the playing thread, so the error cannot be returned; Report queues it under
      // the mutex for TakeReports.
      Report(std::string("cannot play: ") + e.what());
    }
  });
  return {};
}

std::string PlayerHost::SaveWave(std::string_view project, const std::string& path) {
  try {
    player::Renderer renderer(project, player::Format{});
    player::WaveWriter writer(path, renderer.GetFormat());
    if (!writer.ok()) return path + " cannot be written";
    std::vector<int16_t> block(size_t{8192} * 2);
    while (const size_t frames = renderer.Render(block))
      if (!writer.Write(std::span<const int16_t>(block.data(), frames * 2))) return path + " cannot be written";
    if (!writer.Commit()) return path + " cannot be written";
  } catch (const std::exception& e) {
    return std::string("pxtone cannot render the project: ") + e.what();
  }
  return {};
}

void PlayerHost::Report(std::string message) {
  const std::lock_guard lock(mutex_);
  reports_.push_back(std::move(message));
}

std::vector<std::string> PlayerHost::TakeReports() {
  const std::lock_guard lock(mutex_);
  return std::exchange(reports_, {});
}

}  // namespace lsp
