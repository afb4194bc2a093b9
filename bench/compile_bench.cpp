// The whole pipeline at scale: a generated song compiled to its file through
// the library's exports.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "quavert/quavert.h"
#include "song_generator.h"

namespace {

// Every benchmark and argument shares one folder, created on the first call, so each compile
// overwrites the same output.
std::string OutputFolder() {
  static std::string folder = [] {
    char tmpl[] = "/tmp/quavert-bench-XXXXXX";
    // mkdtemp fills in the X's of tmpl in place; if it fails, the benchmarks fall back to writing
    // straight into /tmp.
    return std::string(mkdtemp(tmpl) ? tmpl : "/tmp");
  }();
  return folder;
}

long EventsOfLastCompile(const std::string& path) {
  // The event count is the int32 after the "Event V5" chunk header.
  FILE* f = std::fopen(path.c_str(), "rb");
  // A missing file yields 0, so the events counter reads 0 rather than failing the run.
  if (!f) return 0;
  // Room for the first 63 bytes only, which is enough to reach the four bytes of the count.
  std::vector<unsigned char> head(20 + 27 + 16);
  const size_t n = std::fread(head.data(), 1, head.size(), f);
  std::fclose(f);
  // A file shorter than 63 bytes also yields 0.
  if (n < head.size()) return 0;
  const size_t at = 20 + 27 + 12;
  // Little-endian assembly: bytes 0x10 0x27 0x00 0x00 at offsets 59 to 62 give 0x2710, that is
  // 10000 events.
  return static_cast<long>(head[at] | head[at + 1] << 8 | head[at + 2] << 16 | head[at + 3] << 24);
}

void BM_CompileSong(benchmark::State& state) {
  // The song is generated once, outside the timed loop, so only the compile itself is measured.
  const std::string mml = GenerateSong(state.range(0));
  const std::string out = OutputFolder() + "/song.mml";
  QuavertSetErrorMessageOptions(15);
  for (auto _ : state) {
    // A compile that fails marks the benchmark as skipped instead of reporting its timings.
    if (QuavertCompile(out.c_str(), mml.c_str()) != crOk) state.SkipWithError("compile failed");
  }
  // Read once after the loop, from the project the last iteration left beside song.mml.
  const long events = EventsOfLastCompile(OutputFolder() + "/song.ptcop");
  rusage usage{};
  // ru_maxrss is the peak of the whole process so far, so a smaller argument run after a larger
  // one still reports the larger peak.
  getrusage(RUSAGE_SELF, &usage);
  state.counters["events"] = static_cast<double>(events);
  state.counters["source_bytes"] = static_cast<double>(mml.size());
  // kIsRate divides by the measured time, so this is events × iterations per second: 10000 events
  // over 20 iterations in 2 s gives 100000.
  state.counters["events_per_second"] =
      benchmark::Counter(static_cast<double>(events) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A compile in memory through the interface for tools: the text read, the
// project made, the notes and diagnostics given back; nothing written.
void CompileInMemory(benchmark::State& state, const std::string& text) {
  // The options name the examples folder, so voices in a project compiled in memory resolve
  // against it.
  const quavert_options options{QUAVERT_ENGLISH, QUAVERT_UTF8, 15, QUAVERT_SOURCE_DIR "/examples", nullptr, nullptr};
  size_t notes = 0, bytes = 0;
  for (auto _ : state) {
    quavert_result* r = quavert_compile(text.data(), text.size(), &options);
    // A null result means the compile threw. quavert_result_free accepts null, so both failures
    // can share this path.
    if (r == nullptr || quavert_result_status(r) != 0) {
      state.SkipWithError(r ? quavert_result_log(r) : "out of memory");
      quavert_result_free(r);
      return;
    }
    notes = quavert_result_note_count(r);
    // Only the project's size is kept; its bytes are not touched.
    quavert_result_project(r, &bytes);
    quavert_result_free(r);
  }
  // The counters hold the values from the last iteration, which are the same in every iteration.
  state.counters["notes"] = static_cast<double>(notes);
  state.counters["project_bytes"] = static_cast<double>(bytes);
  state.counters["source_bytes"] = static_cast<double>(text.size());
}

void BM_InMemoryExample(benchmark::State& state) {
  // If the example cannot be opened, the text stays empty and an empty source is compiled.
  FILE* f = std::fopen(QUAVERT_SOURCE_DIR "/examples/song.mml", "rb");
  std::string text;
  if (f != nullptr) {
    char chunk[4096];
    // Reads in 4 KB chunks until fread returns 0, at end of file or on error.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
    std::fclose(f);
  }
  CompileInMemory(state, text);
}

void BM_InMemoryWritten(benchmark::State& state) { CompileInMemory(state, GenerateWrittenSong(state.range(0))); }

}  // namespace

// The arguments are event counts passed to GenerateSong.
BENCHMARK(BM_CompileSong)->Arg(50000)->Arg(150000)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InMemoryExample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InMemoryWritten)->Arg(500000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
