// How long an edit waits for its diagnostics: quavert-lsp started as an
// editor starts it, a song of about 100 KB opened, then 200 edits of one
// note each (at different lines, alternately spoiling and mending the song),
// each timed from sending its didChange to reading the publishDiagnostics
// of its version. Prints the median and the worst. The same edits are then
// given to the server's core in this process, timed on the clock and in
// processor time of this thread: the second figure does not count waiting
// for a processor, so that it holds on a busy machine too.
//   lsp_bench [path/to/quavert-lsp] [changes]
#include <algorithm>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lsp_client.h"
#include "server.h"
#include "song_generator.h"

using lspclient::json;

int main(int argc, char** argv) {
  const std::string server = argc > 1 ? argv[1] : QUAVERT_LSP;
  const int changes = argc > 2 ? std::atoi(argv[2]) : 200;
  // Written-out notes, as a user's song is: about 100 KB.
  long events = 1000;
  std::string song = GenerateWrittenSong(events);
  while (song.size() < 100000 && events < 500000) song = GenerateWrittenSong(events += 1000);
  std::vector<size_t> lines;  // the line starts
  for (size_t i = 0; i < song.size(); ++i)
    if (song[i] == '\n') lines.push_back(i + 1);

  // The edit of change i: odd ones put a stray "!" at the start of a line
  // (a hint), even ones take it away again.
  const std::string uri = "file:///nonexistent-quavert-bench/song.mml";
  const auto change = [&](int i) {
    const int line = static_cast<int>(lines.size() / 2 + ((i - 1) / 2) * 7 % (lines.size() / 2));
    json range = {{"start", {{"line", line}, {"character", 0}}},
                  {"end", {{"line", line}, {"character", i % 2 ? 0 : 1}}}};
    return json{{"textDocument", {{"uri", uri}, {"version", i}}},
                {"contentChanges", {{{"range", range}, {"text", i % 2 ? "!" : ""}}}}};
  };
  const json initialize = {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", json::object()}};
  const json open = {{"textDocument", {{"uri", uri}, {"languageId", "quavert"}, {"version", 0}, {"text", song}}}};

  lspclient::Client client(server);
  client.Request("initialize", initialize);
  client.Notify("initialized", json::object());
  client.Notify("textDocument/didOpen", open);
  client.WaitNotification("textDocument/publishDiagnostics");
  std::vector<double> ms;
  size_t hints = 0;
  for (int i = 1; i <= changes; ++i) {
    const json edit = change(i);
    const auto start = std::chrono::steady_clock::now();
    client.Notify("textDocument/didChange", edit);
    json published;
    do published = client.WaitNotification("textDocument/publishDiagnostics");
    while (published["params"]["version"] != i);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    hints += published["params"]["diagnostics"].size();
  }
  client.Request("shutdown", nullptr);
  client.Notify("exit", nullptr);
  client.Finish();

  // The core in this process.
  const auto frame = [](const json& message) {
    const std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  lsp::FileHost host;
  lsp::Server core(host);
  core.Receive(frame({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", initialize}}));
  core.Receive(frame({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"}, {"params", open}}));
  std::vector<double> coreMs, cpuMs;
  for (int i = 1; i <= changes; ++i) {
    const std::string bytes = frame({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"}, {"params", change(i)}});
    timespec cpu0, cpu1;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    const auto start = std::chrono::steady_clock::now();
    const std::string out = core.Receive(bytes);
    coreMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    cpuMs.push_back((cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6);
    if (out.find("publishDiagnostics") == std::string::npos) return 1;
  }

  const auto report = [](const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("%-40s median %7.3f ms, worst %7.3f ms\n", what, v[v.size() / 2], v.back());
  };
  std::printf("song: %zu bytes, %zu lines, %ld events; %d changes, %zu hints published in all\n", song.size(),
              lines.size() + 1, events, changes, hints);
  report("change to diagnostics, over pipes:", ms);
  report("the same in the core, on the clock:", coreMs);
  report("the same in the core, processor time:", cpuMs);
  std::printf("goal: under 5 ms at the worst\n");
  return 0;
}
