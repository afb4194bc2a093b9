// The watch loop of `quavert --play --watch`, timed from a save of the
// source to the first buffer of the new version handed to the audio output:
// median and worst over 50 saves, for the example song and for a 100 KB
// song. The loop runs as the program runs it, its output an audio queue
// drained in real time; its lines go to /dev/null.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio.h"
#include "compile.h"
#include "listen.h"
#include "song_generator.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// An output that takes samples in real time and notes when the first block
// after each drop (a new version taking over) arrives.
class TimedOutput : public player::Output {
 public:
  void Queue(std::span<const int16_t> samples) override {
    std::lock_guard lock(mutex_);
    Drain();
    queued_ += static_cast<int64_t>(samples.size() / 2);
    if (dropped_) {
      dropped_ = false;
      takeovers_.push_back(Clock::now());
    }
    started_ = true;
  }
  int64_t QueuedFrames() override {
    std::lock_guard lock(mutex_);
    Drain();
    return queued_;
  }
  void Clear() override {
    std::lock_guard lock(mutex_);
    queued_ = 0;
    dropped_ = true;
  }
  void Pause(bool) override {}
  void Wait(int milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
  int64_t BufferFrames() override { return 1024; }

  bool Started() {
    std::lock_guard lock(mutex_);
    return started_;
  }
  std::vector<Clock::time_point> Takeovers() {
    std::lock_guard lock(mutex_);
    return takeovers_;
  }

 private:
  void Drain() {
    const auto now = Clock::now();
    const int64_t taken = std::chrono::duration_cast<std::chrono::microseconds>(now - last_).count() * 44100 / 1000000;
    if (taken > 0) {
      queued_ = std::max<int64_t>(0, queued_ - taken);
      last_ = now;
    }
  }

  std::mutex mutex_;
  int64_t queued_ = 0;
  Clock::time_point last_ = Clock::now();
  bool dropped_ = false;
  bool started_ = false;
  std::vector<Clock::time_point> takeovers_;
};

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Saves the song 50 times while it plays; prints the median and the worst.
void Bench(const char* what, const std::string& folder, const std::string& song) {
  const std::string file = folder + "/bench.mml";
  Write(file, song);
  frontend::CompileOptions compile;
  frontend::ListenOptions listen;
  listen.play = true;
  std::FILE* devNull = std::fopen("/dev/null", "w");
  frontend::Console console(false, devNull);
  TimedOutput output;
  volatile std::sig_atomic_t stop = 0;
  std::thread loop([&] { frontend::Watch(file, compile, listen, console, &output, &stop); });
  while (!output.Started()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::vector<double> milliseconds;
  for (int save = 0; save < 50; ++save) {
    // A changed song each time: its notes an octave up or down.
    const std::string text = (save % 2 == 0 ? "o+1\n" : "o-1\n") + song;
    const size_t before = output.Takeovers().size();
    const std::string temporary = file + ".new";
    Write(temporary, text);
    const auto saved = Clock::now();
    fs::rename(temporary, file);
    while (output.Takeovers().size() == before) std::this_thread::sleep_for(std::chrono::microseconds(200));
    milliseconds.push_back(std::chrono::duration<double, std::milli>(output.Takeovers()[before] - saved).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  stop = 1;
  loop.join();
  std::fclose(devNull);
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("%-20s %7zu bytes  median %6.1f ms  90th %6.1f ms  worst %6.1f ms  (50 saves)\n", what, song.size(),
              milliseconds[milliseconds.size() / 2], milliseconds[milliseconds.size() * 9 / 10], milliseconds.back());
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "quavert-watch-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::string folder = pattern;
  fs::copy(std::string(QUAVERT_EXAMPLES_DIR) + "/voices", folder + "/voices");
  Bench("the example song", folder, ReadText(std::string(QUAVERT_EXAMPLES_DIR) + "/song.mml"));
  // A written-out song of some 100 KB, over the example's voices.
  long events = 10000;
  std::string big = GenerateWrittenSong(events);
  while (big.size() < 100 * 1024) big = GenerateWrittenSong(events += events / 20);
  Bench("a 100 KB song", folder, big);
  fs::remove_all(folder);
  return 0;
}
