#include "audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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

// SDL keeps texts such as its errors per thread, freed only when it is
// told: a player on a thread that then ends would leave them behind. Freed
// last, after the device and the audio system.
class ThreadData {
 public:
  explicit ThreadData(const Sdl& sdl) : sdl_(sdl) {}
  ~ThreadData() {
    if (sdl_.TLSCleanup) sdl_.TLSCleanup();
  }
  ThreadData(const ThreadData&) = delete;
  ThreadData& operator=(const ThreadData&) = delete;

 private:
  const Sdl& sdl_;
};

class SdlOutput : public Output {
 public:
  explicit SdlOutput(const Format& format)
      : threadData_(sdl_), system_(sdl_), device_(sdl_, format),
        frameBytes_(static_cast<uint32_t>(format.channels) * 2) {}

  void Queue(std::span<const int16_t> samples) override {
    if (sdl_.QueueAudio(device_.Id(), samples.data(), static_cast<Uint32>(samples.size_bytes())) != 0)
      throw AudioError(sdl_.GetError());
  }
  int64_t QueuedFrames() override { return sdl_.GetQueuedAudioSize(device_.Id()) / frameBytes_; }
  void Clear() override { sdl_.ClearQueuedAudio(device_.Id()); }
  void Pause(bool paused) override { sdl_.PauseAudioDevice(device_.Id(), paused ? 1 : 0); }
  void Wait(int milliseconds) override { sdl_.Delay(static_cast<Uint32>(milliseconds)); }
  int64_t BufferFrames() override { return device_.Spec().samples; }

 private:
  const Sdl sdl_;
  const ThreadData threadData_;
  const AudioSystem system_;
  const Device device_;
  const uint32_t frameBytes_;
};

}  // namespace

std::unique_ptr<Output> OpenAudio(const Format& format) { return std::make_unique<SdlOutput>(format); }

namespace {

// The loop of every form of Play; stopped() tells when to stop.
template <class Stopped>
bool PlayUntil(Source& source, Output& output, const Stopped& stopped, Meter& meter) {
  const Format format = source.Current().GetFormat();
  const int64_t ahead = format.rate;  // a second queued ahead
  std::vector<int16_t> block(static_cast<size_t>(format.rate / 20 + 1) * static_cast<size_t>(format.channels));
  bool started = false;
  const auto heard = [&] { return source.Current().FramesDone() - output.QueuedFrames(); };
  for (;;) {
    if (stopped()) {
      output.Pause(true);
      output.Clear();
      source.Update(heard());
      return false;
    }
    if (source.Update(heard())) output.Clear();
    Renderer& renderer = source.Current();
    if (output.QueuedFrames() < ahead) {
      const size_t frames = renderer.Render(block);
      if (frames > 0) {
        const std::span<const int16_t> samples(block.data(), frames * static_cast<size_t>(format.channels));
        meter.Add(samples, format.channels);
        output.Queue(samples);
        continue;
      }
    }
    if (!started) {
      output.Pause(false);
      started = true;
    }
    // Heard whole: the queue drained, then the output's own buffer.
    if (renderer.FramesDone() == renderer.TotalFrames() && output.QueuedFrames() == 0 && !source.Lasts()) {
      output.Wait(static_cast<int>(1000 * output.BufferFrames() / format.rate + 20));
      source.Update(renderer.FramesDone());
      return true;
    }
    output.Wait(5);
  }
}

// One render played whole, its progress reported about ten times a second
// and once at the end.
class Once : public Source {
 public:
  Once(Renderer& renderer, const std::function<void(int64_t)>& progress) : renderer_(renderer), progress_(progress) {}
  Renderer& Current() override { return renderer_; }
  bool Update(int64_t heard) override {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ >= std::chrono::milliseconds(100) || heard >= renderer_.TotalFrames()) {
      last_ = now;
      progress_(heard);
    }
    return false;
  }

 private:
  Renderer& renderer_;
  const std::function<void(int64_t)>& progress_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

bool Play(Source& source, Output& output, const volatile std::sig_atomic_t& stop, Meter& meter) {
  return PlayUntil(source, output, [&] { return stop != 0; }, meter);
}

bool Play(Renderer& renderer, const volatile std::sig_atomic_t& stop, const std::function<void(int64_t)>& progress,
          Meter& meter) {
  Once once(renderer, progress);
  const std::unique_ptr<Output> output = OpenAudio(renderer.GetFormat());
  return PlayUntil(once, *output, [&] { return stop != 0; }, meter);
}

bool Play(Renderer& renderer, const std::atomic<bool>& stop, const std::function<void(int64_t)>& progress,
          Meter& meter) {
  Once once(renderer, progress);
  const std::unique_ptr<Output> output = OpenAudio(renderer.GetFormat());
  return PlayUntil(once, *output, [&] { return stop.load(); }, meter);
}

}  // namespace player
