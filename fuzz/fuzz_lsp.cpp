// Feeds arbitrary bytes to the language server's core, after an initialize
// and an opened song. The first byte chooses how the rest is read:
//   0: the bytes as they come from the client, framing and all;
//   1: one JSON body a line, each framed by the target;
//   2: a song's text, opened and then asked for everything the server offers.
// Playing and exporting reach a host that does nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "server.h"

namespace {

using nlohmann::json;

class QuietHost : public lsp::Host {
 public:
  std::string Play(std::string, int32_t) override { return {}; }
  void Stop() override {}
  std::string SaveProject(quavert_result&, const std::string&) override { return {}; }
  std::string SaveWave(std::string_view, const std::string&) override { return {}; }
};

std::string FrameBody(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

std::string Frame(const json& message) {
  return FrameBody(message.dump(-1, ' ', false, json::error_handler_t::replace));
}

constexpr const char* kUri = "file:///nonexistent-quavert-fuzz/song.mml";

json Request(int id, const char* method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

json At(int line, int character) {
  return {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", line}, {"character", character}}}};
}

// Every answer must be framed whole.
void CheckFraming(const std::string& out) {
  for (size_t at = 0; at < out.size();) {
    if (out.compare(at, 16, "Content-Length: ") != 0) abort();
    const size_t end = out.find("\r\n\r\n", at);
    if (end == std::string::npos) abort();
    const size_t length = std::stoul(out.substr(at + 16, end - at - 16));
    if (end + 4 + length > out.size()) abort();
    if (json::parse(out.substr(end + 4, length), nullptr, false).is_discarded()) abort();
    at = end + 4 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  QuietHost host;
  lsp::Server server(host, {.voiceFolders = {}, .maxMessage = 1 << 16});
  std::string out = server.Receive(Frame(Request(1, "initialize", {{"locale", size & 2 ? "ja" : "en"}})));
  const std::string song = mode == 2 ? std::string(rest) : "#title t\nU0 [2 c d]\n/* x\n*/ U1 e8";
  out += server.Receive(Frame(json{{"jsonrpc", "2.0"},
                                   {"method", "textDocument/didOpen"},
                                   {"params", {{"textDocument", {{"uri", kUri}, {"version", 1}, {"text", song}}}}}}));
  if (mode == 0) {
    out += server.Receive(rest);
  } else if (mode == 1) {
    for (size_t at = 0; at <= rest.size();) {
      const size_t end = std::min(rest.find('\n', at), rest.size());
      out += server.Receive(FrameBody(rest.substr(at, end - at)));
      at = end + 1;
    }
  } else {
    int id = 2;
    const json document = {{"textDocument", {{"uri", kUri}}}};
    for (const char* method : {"textDocument/documentSymbol", "textDocument/foldingRange",
                               "textDocument/semanticTokens/full", "textDocument/codeLens"})
      out += server.Receive(Frame(Request(id++, method, document)));
    // A few places: a line's start, inside a word, after a blank, far out.
    for (const auto& [line, character] : {std::pair{0, 0}, {1, 3}, {1, 8}, {2, 1}, {40, 2}})
      for (const char* method : {"textDocument/hover", "textDocument/completion"})
        out += server.Receive(Frame(Request(id++, method, At(line, character))));
    out += server.Receive(Frame(Request(id++, "workspace/executeCommand",
                                        {{"command", "quavert.play"}, {"arguments", {kUri, {{"line", 1}, {"character", 0}}}}})));
  }
  CheckFraming(out);
  return 0;
}
