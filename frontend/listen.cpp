#include "listen.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console.h"
#include "messages.h"
#if QUAVERT_HAS_PLAYER
#include "audio.h"
#include "render.h"
#include "wave.h"
#endif

namespace frontend {

namespace {

std::string ErrorLine(const std::string& text) { return std::string(msg::ErrorPrefix) + text; }

constexpr int32_t kMinRate = 8000, kMaxRate = 192000;
constexpr int32_t kMaxLoops = 100;
constexpr int32_t kMaxFade = 60;

template <typename T>
bool ParseWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end;
}

}  // namespace

std::optional<std::string> SetListenOption(ListenOptions& options, std::string_view name, std::string_view value) {
  const std::string shown(name);
  const std::string text(value);
  if (name == "--play") {
    options.play = true;
  } else if (name == "--mono") {
    options.mono = true;
  } else if (name == "--wav") {
    if (text.empty()) return Format(msg::OptionNeedsValue, shown.c_str());
    options.wave = text;
  } else if (name == "--rate") {
    if (!ParseWhole(text, options.rate) || options.rate < kMinRate || options.rate > kMaxRate)
      return Format(msg::OptionInteger, shown.c_str(), kMinRate, kMaxRate);
  } else if (name == "--loops") {
    if (!ParseWhole(text, options.loops) || options.loops < 1 || options.loops > kMaxLoops)
      return Format(msg::OptionInteger, shown.c_str(), 1, kMaxLoops);
  } else if (name == "--fade") {
    double seconds = -1;
    if (!ParseWhole(text, seconds) || !(seconds >= 0 && seconds <= kMaxFade))
      return Format(msg::OptionSeconds, shown.c_str(), 0, kMaxFade);
    options.fade = static_cast<float>(seconds);
  }
  return std::nullopt;
}

#if QUAVERT_HAS_PLAYER

namespace {

// The project the library wrote for a source. The library cuts the name it
// was given (code page 932) at its last point, unless a backslash, slash or
// colon follows it or the point starts a file name, walking whole
// characters, and adds ".ptcop". A point is the same byte in code page 932
// and in UTF-8 and never part of a character in either, so the cut falls on
// the name on disk at the point of the same count.
std::string ProjectOf(const std::string& onDisk, const std::string& cp932) {
  const auto isLead = [](uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); };
  constexpr size_t kUncut = std::string::npos;
  size_t cut = kUncut;  // the points before the cut
  size_t points = 0;
  uint8_t previous = 0;  // the previous character when single-byte, else 0
  for (size_t i = 0; i < cp932.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(cp932[i]);
    if (isLead(c) && i + 1 < cp932.size()) {
      ++i;
      previous = 0;
      continue;
    }
    if (c == '.') {
      cut = i == 0 || previous == '\\' || previous == '/' ? kUncut : points;
      ++points;
    } else if (c == '\\' || c == '/' || c == ':') {
      cut = kUncut;
    }
    previous = c;
  }
  size_t seen = 0;
  for (size_t at = 0; cut != kUncut && at < onDisk.size(); ++at)
    if (onDisk[at] == '.' && seen++ == cut) return onDisk.substr(0, at) + ".ptcop";
  return onDisk + ".ptcop";
}

// m:ss.cc, to the nearest hundredth
std::string Clock(int64_t frames, int32_t rate) {
  const int64_t centis = (frames * 100 + rate / 2) / rate;
  return Format("%lld:%02lld.%02lld", static_cast<long long>(centis / 6000),
                static_cast<long long>(centis / 100 % 60), static_cast<long long>(centis % 100));
}

// m:ss, for the progress line
std::string Seconds(int64_t frames, int32_t rate) {
  const int64_t s = frames / rate;
  return Format("%lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
}

void PrintSummary(const player::Meter& meter, int32_t rate, Print print) {
  const double db = meter.PeakDbfs();
  const std::string peak = std::isinf(db) ? "-inf" : Format("%.1f", db);
  print(Format(msg::RenderSummary, Clock(meter.frames, rate).c_str(), peak.c_str()), true);
  if (meter.firstClipFrame >= 0)
    print(msg::HintPrefix + Format(msg::Clipping, Clock(meter.firstClipFrame, rate).c_str()), true);
}

volatile std::sig_atomic_t gStop = 0;

void OnInterrupt(int) { gStop = 1; }

// Ctrl-C stops rendering or playing instead of the program, while this
// lives: the WAVE file's temporary is removed, the terminal's line ended.
class InterruptStops {
 public:
  InterruptStops() {
    gStop = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptStops() { sigaction(SIGINT, &previous_, nullptr); }
  InterruptStops(const InterruptStops&) = delete;
  InterruptStops& operator=(const InterruptStops&) = delete;

 private:
  struct sigaction previous_ {};
};

int WriteWave(const std::string& project, const ListenOptions& options, player::Format format,
              player::Meter& meter, Print print) {
  player::Renderer renderer(project, format, {options.loops, options.fade});
  if (!renderer.HasVoices()) print(msg::HintPrefix + std::string(msg::NoVoice), true);
  player::WaveWriter writer(options.wave, format);
  bool ok = writer.ok() && renderer.TotalFrames() <= player::MaxWaveFrames(format);
  std::vector<int16_t> block(16384 * static_cast<size_t>(format.channels));
  while (ok && !gStop) {
    const size_t frames = renderer.Render(block);
    if (frames == 0) break;
    const std::span<const int16_t> samples(block.data(), frames * static_cast<size_t>(format.channels));
    meter.Add(samples, format.channels);
    ok = writer.Write(samples);
  }
  if (gStop) {
    print(msg::WaveStopped, true);
    return 130;
  }
  if (!ok || !writer.Commit()) {
    print(ErrorLine(Format(msg::CannotWriteWave, options.waveShown.c_str())), true);
    return 1;
  }
  print(Format(msg::WaveWritten, options.waveShown.c_str()), true);
  return 0;
}

int PlaySong(const std::string& project, const ListenOptions& options, player::Format format,
             player::Meter& meter, bool hinted, Print print) {
  player::Renderer renderer(project, format, {options.loops, options.fade});
  if (!renderer.HasVoices() && !hinted) print(msg::HintPrefix + std::string(msg::NoVoice), true);
  // In place on a terminal; on a pipe a plain line every ten seconds.
  const bool terminal = isatty(STDOUT_FILENO) == 1;
  const std::string total = Seconds(renderer.TotalFrames(), format.rate);
  int64_t lastLine = -1;
  auto progress = [&](int64_t played) {
    const std::string line = Format(msg::Playing, Seconds(played, format.rate).c_str(), total.c_str());
    if (terminal) {
      print("\r" + line + "\x1b[K", false);
    } else if (played / format.rate / 10 != lastLine || played == renderer.TotalFrames()) {
      lastLine = played / format.rate / 10;
      print(line, true);
    }
  };
  bool whole;
  try {
    whole = player::Play(renderer, gStop, progress, meter);
  } catch (const player::AudioError& e) {
    if (terminal) print("", true);
    print(ErrorLine(Format(msg::NoSoundOutput, e.what())), true);
    return 1;
  }
  if (terminal) print("", true);  // ends the status line
  if (!whole) {
    print(msg::PlayStopped, true);
    return 130;
  }
  return 0;
}

}  // namespace

int Listen(const std::string& source, const std::string& sourceCp932, const ListenOptions& options,
           const Print& print) {
  // The library saves the project under the name on disk or, where only
  // that file exists, under the raw code page 932 bytes.
  std::ifstream in(ProjectOf(source, sourceCp932), std::ios::binary);
  if (!in) in.open(ProjectOf(sourceCp932, sourceCp932), std::ios::binary);
  const std::string project((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const player::Format format{options.rate, options.mono ? 1 : 2};
  const InterruptStops interrupts;
  try {
    player::Meter meter;
    if (!options.wave.empty()) {
      if (const int status = WriteWave(project, options, format, meter, print); status != 0) return status;
      PrintSummary(meter, format.rate, print);
    }
    if (options.play) {
      player::Meter played;
      const int status = PlaySong(project, options, format, played, !options.wave.empty(), print);
      if (status != 0 || !options.wave.empty()) return status;
      PrintSummary(played, format.rate, print);
    }
  } catch (const player::LoadError& e) {
    print(ErrorLine(Format(msg::PlayerRefused, e.what())), true);
    return 1;
  } catch (const player::LengthError&) {
    print(ErrorLine(msg::SongTooLong), true);
    return 1;
  }
  return 0;
}

#else

int Listen(const std::string&, const std::string&, const ListenOptions&, const Print& print) {
  print(ErrorLine(Format(msg::NoPlayer, QUAVERT_PLAYER_MISSING)), true);
  return 1;
}

#endif

}  // namespace frontend
