#include "audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime_library.h"

namespace player {

namespace {

// SDL2 is opened when a song is played, not when the program starts: it
// brings some fifty libraries of sound servers and windowing along.
class Sdl {
 public:
  Sdl() : library_("libSDL2-2.0.so.0") {
    if (!library_.Opened()) throw AudioError(dlerror());
    Bind(SetHint, "SDL_SetHint");
    Bind(InitSubSystem, "SDL_InitSubSystem");
    Bind(QuitSubSystem, "SDL_QuitSubSystem");
    Bind(GetError, "SDL_GetError");
    Bind(OpenAudioDevice, "SDL_OpenAudioDevice");
    Bind(CloseAudioDevice, "SDL_CloseAudioDevice");
    Bind(PauseAudioDevice, "SDL_PauseAudioDevice");
    Bind(QueueAudio, "SDL_QueueAudio");
    Bind(GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
    Bind(ClearQueuedAudio, "SDL_ClearQueuedAudio");
    Bind(GetTicks, "SDL_GetTicks");
    Bind(Delay, "SDL_Delay");
    // Since SDL 2.0.16; without it, nothing to free.
    if (!library_.Bind(TLSCleanup, "SDL_TLSCleanup")) TLSCleanup = nullptr;
  }

  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_QueueAudio) QueueAudio;
  decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
  decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
  decltype(&SDL_GetTicks) GetTicks;
  decltype(&SDL_Delay) Delay;
  decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;

 private:
  template <class Function>
  void Bind(Function& function, const char* name) {
    if (!library_.Bind(function, name)) throw AudioError(std::string(name) + ": " + dlerror());
  }

  RuntimeLibrary library_;
};

// SDL and the sound systems below it (ALSA, PulseAudio, JACK) write their
// own complaints to the standard error while an output is looked for and
// opened, several lines of them where there is none; the program says what
// failed in one line of its own. The standard error goes to /dev/null
// while this lives.
class QuietErrors {
 public:
  QuietErrors() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietErrors() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int saved_;
};

class AudioSystem {
 public:
  explicit AudioSystem(const Sdl& sdl) : sdl_(sdl) {
    // The program handles its own signals.
    sdl_.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const QuietErrors quiet;
    if (sdl_.InitSubSystem(SDL_INIT_AUDIO) != 0) throw AudioError(sdl_.GetError());
  }
  ~AudioSystem() {
    const QuietErrors quiet;
    sdl_.QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

 private:
  const Sdl& sdl_;
};

class Device {
 public:
  Device(const Sdl& sdl, const Format& format) : sdl_(sdl) {
    SDL_AudioSpec want{};
    want.freq = format.rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = 1024;
    // No changes allowed: SDL converts to what the output takes.
    {
      const QuietErrors quiet;
      id_ = sdl_.OpenAudioDevice(nullptr, 0, &want, &have_, 0);
    }
    if (id_ == 0) throw AudioError(sdl_.GetError());
  }
  ~Device() {
    const QuietErrors quiet;
    sdl_.CloseAudioDevice(id_);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  SDL_AudioDeviceID Id() const { return id_; }
  const SDL_AudioSpec& Spec() const { return have_; }

 private:
  const Sdl& sdl_;
  SDL_AudioDeviceID id_ = 0;
  SDL_AudioSpec have_{};
};

// The loop of both forms of Play; stopped() tells when to stop.
template <class Stopped>
bool PlayUntil(Renderer& renderer, const Stopped& stopped, const std::function<void(int64_t)>& progress,
               Meter& meter) {
  const Sdl sdl;
  // SDL keeps texts such as its errors per thread, freed only when it is
  // told: a player on a thread that then ends would leave them behind. Freed
  // last, after the device and the audio system.
  struct ThreadData {
    const Sdl& sdl;
    ~ThreadData() {
      if (sdl.TLSCleanup) sdl.TLSCleanup();
    }
  } const threadData{sdl};
  const AudioSystem system(sdl);
  const Device device(sdl, renderer.GetFormat());
  const int32_t rate = renderer.GetFormat().rate;
  const uint32_t frameBytes = static_cast<uint32_t>(renderer.GetFormat().channels) * 2;
  // A second queued ahead; rendered in blocks of about 50 ms.
  const uint32_t ahead = static_cast<uint32_t>(rate) * frameBytes;
  std::vector<int16_t> block(static_cast<size_t>(rate / 20 + 1) * renderer.GetFormat().channels);
  int64_t queued = 0;  // frames sent
  auto played = [&] { return queued - sdl.GetQueuedAudioSize(device.Id()) / frameBytes; };

  bool started = false;
  uint32_t lastReport = sdl.GetTicks();
  while (!stopped()) {
    if (sdl.GetQueuedAudioSize(device.Id()) < ahead) {
      const size_t frames = renderer.Render(block);
      if (frames == 0) break;
      const std::span<const int16_t> samples(block.data(), frames * renderer.GetFormat().channels);
      meter.Add(samples, renderer.GetFormat().channels);
      if (sdl.QueueAudio(device.Id(), samples.data(), static_cast<Uint32>(samples.size_bytes())) != 0)
        throw AudioError(sdl.GetError());
      queued += static_cast<int64_t>(frames);
      continue;
    }
    if (!started) {
      sdl.PauseAudioDevice(device.Id(), 0);
      started = true;
    }
    if (sdl.GetTicks() - lastReport >= 100) {
      lastReport = sdl.GetTicks();
      progress(played());
    }
    sdl.Delay(10);
  }
  if (!started) sdl.PauseAudioDevice(device.Id(), 0);
  // Until the queue has drained, then the output's own buffer.
  while (!stopped() && sdl.GetQueuedAudioSize(device.Id()) > 0) {
    if (sdl.GetTicks() - lastReport >= 100) {
      lastReport = sdl.GetTicks();
      progress(played());
    }
    sdl.Delay(10);
  }
  if (stopped()) {
    sdl.PauseAudioDevice(device.Id(), 1);
    sdl.ClearQueuedAudio(device.Id());
    progress(played());
    return false;
  }
  sdl.Delay(static_cast<Uint32>(1000 * device.Spec().samples / device.Spec().freq + 20));
  progress(queued);
  return true;
}

}  // namespace

bool Play(Renderer& renderer, const volatile std::sig_atomic_t& stop,
          const std::function<void(int64_t)>& progress, Meter& meter) {
  return PlayUntil(renderer, [&] { return stop != 0; }, progress, meter);
}

bool Play(Renderer& renderer, const std::atomic<bool>& stop, const std::function<void(int64_t)>& progress,
          Meter& meter) {
  return PlayUntil(renderer, [&] { return stop.load(); }, progress, meter);
}

}  // namespace player
