// Rendering the example song through the pxtone library, as --wav does:
// load, then every frame at 44100 Hz stereo, on one core. The counter
// "times_real_time" is song seconds rendered per second of wall time.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "quavert/quavert.h"
#include "render.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The example song's project, compiled from its folder (its voices are
// named relative to it).
std::string ExampleProject() {
  char folder[] = "/tmp/quavert-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return "";
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(QUAVERT_EXAMPLES_DIR);
  const std::string out = std::string(folder) + "/song.mml";
  QuavertSetErrorMessageOptions(15);
  const bool ok = QuavertCompile(out.c_str(), ReadAll("song.mml").c_str()) == crOk;
  std::filesystem::current_path(before);
  const std::string project = ok ? ReadAll(std::string(folder) + "/song.ptcop") : "";
  std::filesystem::remove_all(folder);
  return project;
}

void BM_RenderExampleSong(benchmark::State& state) {
  const std::string project = ExampleProject();
  if (project.empty()) {
    state.SkipWithError("the example song does not compile");
    return;
  }
  const player::Format format{44100, 2};
  std::vector<int16_t> block(16384 * 2);
  double songSeconds = 0;
  for (auto _ : state) {
    player::Renderer renderer(project, format);
    while (const size_t frames = renderer.Render(block)) benchmark::DoNotOptimize(block.data()[frames - 1]);
    songSeconds = static_cast<double>(renderer.TotalFrames()) / format.rate;
  }
  state.counters["song_seconds"] = songSeconds;
  state.counters["times_real_time"] =
      benchmark::Counter(songSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderExampleSong)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
