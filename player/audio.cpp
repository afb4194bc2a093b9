#include "audio.h"

#include <SDL.h>

#include <vector>

namespace player {

namespace {

class AudioSystem {
 public:
  AudioSystem() {
    // The program handles its own signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw AudioError(SDL_GetError());
  }
  ~AudioSystem() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
};

class Device {
 public:
  explicit Device(const Format& format) {
    SDL_AudioSpec want{};
    want.freq = format.rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = 1024;
    // No changes allowed: SDL converts to what the output takes.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, 0);
    if (id_ == 0) throw AudioError(SDL_GetError());
  }
  ~Device() { SDL_CloseAudioDevice(id_); }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  SDL_AudioDeviceID Id() const { return id_; }
  const SDL_AudioSpec& Spec() const { return have_; }

 private:
  SDL_AudioDeviceID id_ = 0;
  SDL_AudioSpec have_{};
};

}  // namespace

bool Play(Renderer& renderer, const volatile std::sig_atomic_t& stop,
          const std::function<void(int64_t)>& progress, Meter& meter) {
  const AudioSystem system;
  const Device device(renderer.GetFormat());
  const int32_t rate = renderer.GetFormat().rate;
  const uint32_t frameBytes = static_cast<uint32_t>(renderer.GetFormat().channels) * 2;
  // A second queued ahead; rendered in blocks of about 50 ms.
  const uint32_t ahead = static_cast<uint32_t>(rate) * frameBytes;
  std::vector<int16_t> block(static_cast<size_t>(rate / 20 + 1) * renderer.GetFormat().channels);
  int64_t queued = 0;  // frames sent
  auto played = [&] { return queued - SDL_GetQueuedAudioSize(device.Id()) / frameBytes; };

  bool started = false;
  uint32_t lastReport = SDL_GetTicks();
  while (!stop) {
    if (SDL_GetQueuedAudioSize(device.Id()) < ahead) {
      const size_t frames = renderer.Render(block);
      if (frames == 0) break;
      const std::span<const int16_t> samples(block.data(), frames * renderer.GetFormat().channels);
      meter.Add(samples, renderer.GetFormat().channels);
      if (SDL_QueueAudio(device.Id(), samples.data(), static_cast<Uint32>(samples.size_bytes())) != 0)
        throw AudioError(SDL_GetError());
      queued += static_cast<int64_t>(frames);
      continue;
    }
    if (!started) {
      SDL_PauseAudioDevice(device.Id(), 0);
      started = true;
    }
    if (SDL_GetTicks() - lastReport >= 100) {
      lastReport = SDL_GetTicks();
      progress(played());
    }
    SDL_Delay(10);
  }
  if (!started) SDL_PauseAudioDevice(device.Id(), 0);
  // Until the queue has drained, then the output's own buffer.
  while (!stop && SDL_GetQueuedAudioSize(device.Id()) > 0) {
    if (SDL_GetTicks() - lastReport >= 100) {
      lastReport = SDL_GetTicks();
      progress(played());
    }
    SDL_Delay(10);
  }
  if (stop) {
    SDL_PauseAudioDevice(device.Id(), 1);
    SDL_ClearQueuedAudio(device.Id());
    progress(played());
    return false;
  }
  SDL_Delay(static_cast<Uint32>(1000 * device.Spec().samples / device.Spec().freq + 20));
  progress(queued);
  return true;
}

}  // namespace player
