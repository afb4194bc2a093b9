// The built quavert-lsp driven as an editor drives it: over pipes, framed
// JSON-RPC, from initialize to exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lsp_client.h"
#include "support.h"

namespace {

using lspclient::Client;
using lspclient::json;

// Where the compiler puts the error, in UTF-16 units of its line: from the
// command's first byte through its argument ("U50"); and its English text.
constexpr int kMistakeStart = 10;
constexpr int kMistakeEnd = 13;
constexpr const char* kEnglishUnitLimit = "Units are numbered below 50: use a smaller unit number.";

// Line 2 holds the mistake (unit 50 of 0 to 49) after a comment with a
// character beyond the BMP (two UTF-16 units, four bytes) and one within it
// (one unit, three bytes): "U50" starts at byte 14 and unit 10 of its line.
const std::string kSong =
    "#title Test Song\n"
    "#voice sine.ptvoice\n"
    "/* \xF0\x9F\x8E\xB5\xE9\x9F\xB3 */ U50 c\n"
    "#unitname@1 bass\n"
    "U1 o4 l8 [2 c d\n"
    "e f]\n";

std::string Uri(const qt::TempDir& dir) { return "file://" + dir.Path() + "/song.mml"; }

json Position(int line, int character) { return {{"line", line}, {"character", character}}; }

json At(const std::string& uri, int line, int character) {
  return {{"textDocument", {{"uri", uri}}}, {"position", Position(line, character)}};
}

// Starts the server, initializes it with a locale and opens the song.
struct Session {
  // Played sound goes to a file (SDL's disk output), at the pace of a
  // real device.
  explicit Session(const std::string& locale)
      : client(QUAVERT_LSP, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + dir / "played.raw"}) {
    qt::WriteFileBytes(dir / "sine.ptvoice", qt::ReadFileBytes(std::string(QUAVERT_TEST_FIXTURES) + "/sine.ptvoice"));
    qt::WriteFileBytes(dir / "song.mml", kSong);
    initialize = client.Request("initialize", {{"processId", nullptr},
                                               {"rootUri", nullptr},
                                               {"locale", locale},
                                               {"capabilities", json::object()}});
    client.Notify("initialized", json::object());
    client.Notify("textDocument/didOpen",
                  {{"textDocument", {{"uri", Uri(dir)}, {"languageId", "quavert"}, {"version", 1}, {"text", kSong}}}});
  }

  qt::TempDir dir;
  Client client;
  json initialize;
};

struct LanguageCase {
  std::string locale;
  std::string message;  // in UTF-8
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "locale " << c.locale; }

class LspProtocol : public testing::TestWithParam<LanguageCase> {};

TEST_P(LspProtocol, TheMistakeStandsWhereItIsInTheClientsLanguage) {
  Session session(GetParam().locale);
  const json published = session.client.WaitNotification("textDocument/publishDiagnostics");
  EXPECT_EQ(published["params"]["uri"], Uri(session.dir));
  EXPECT_EQ(published["params"]["version"], 1);
  const json& diagnostics = published["params"]["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 1u) << diagnostics.dump();
  const json& d = diagnostics[0];
  EXPECT_EQ(d["severity"], 1);
  EXPECT_EQ(d["source"], "quavert");
  EXPECT_EQ(d["range"]["start"], Position(2, kMistakeStart));
  EXPECT_EQ(d["range"]["end"], Position(2, kMistakeEnd));
  EXPECT_EQ(d["message"].get<std::string>(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LspProtocol,
    testing::Values(LanguageCase{"en-US", kEnglishUnitLimit},
                    LanguageCase{"ja", reinterpret_cast<const char*>(u8"登録できるユニットは50個までです。")}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.locale == "ja" ? "Japanese" : "English"; });

TEST(LspProtocolSession, FromInitializeToExit) {
  Session session("en");
  Client& client = session.client;
  const std::string uri = Uri(session.dir);
  const json& capabilities = session.initialize["result"]["capabilities"];
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);  // incremental
  EXPECT_EQ(capabilities["semanticTokensProvider"]["legend"]["tokenTypes"],
            json({"note", "length", "command", "directive", "string", "comment", "number"}));
  ASSERT_EQ(client.WaitNotification("textDocument/publishDiagnostics")["params"]["diagnostics"].size(), 1u);

  // Mending it: "50" becomes "0", a range in UTF-16 units after the comment.
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", uri}, {"version", 2}}},
                 {"contentChanges", {{{"range", {{"start", Position(2, 11)}, {"end", Position(2, 13)}}}, {"text", "0"}}}}});
  const json mended = client.WaitNotification("textDocument/publishDiagnostics");
  EXPECT_EQ(mended["params"]["version"], 2);
  EXPECT_EQ(mended["params"]["diagnostics"], json::array());

  // Hovers from the reference: a command letter, a directive, a note.
  const json hoverL = client.Request("textDocument/hover", At(uri, 4, 6))["result"];
  EXPECT_EQ(hoverL["contents"]["kind"], "markdown");
  EXPECT_NE(hoverL["contents"]["value"].get<std::string>().find("Sets the default length"), std::string::npos);
  EXPECT_EQ(hoverL["range"], json({{"start", Position(4, 6)}, {"end", Position(4, 7)}}));
  // A command's argument explains itself by the command: "8" of "l8".
  const json hoverLength = client.Request("textDocument/hover", At(uri, 4, 7))["result"];
  EXPECT_EQ(hoverLength["contents"], hoverL["contents"]);
  EXPECT_EQ(hoverLength["range"], json({{"start", Position(4, 6)}, {"end", Position(4, 8)}}));
  EXPECT_EQ(client.Request("textDocument/hover", At(uri, 4, 10))["result"]["range"],  // "2" of "[2"
            json({{"start", Position(4, 9)}, {"end", Position(4, 11)}}));
  const json hoverVoice = client.Request("textDocument/hover", At(uri, 1, 3))["result"];
  EXPECT_NE(hoverVoice["contents"]["value"].get<std::string>().find("Example: `#voice@5 drum.ptnoise`"),
            std::string::npos);
  const json hoverNote = client.Request("textDocument/hover", At(uri, 5, 0))["result"];
  EXPECT_NE(hoverNote["contents"]["value"].get<std::string>().find("Semitone above `c`: 4"), std::string::npos);
  EXPECT_EQ(client.Request("textDocument/hover", At(uri, 0, 200))["result"], nullptr);   // past the line
  EXPECT_EQ(client.Request("textDocument/hover", At(uri, 999, 0))["result"], nullptr);   // past the text

  // Completion: directive names after "#", voice files after "#voice ", units after "U".
  const auto labels = [&](int line, int character) {
    std::vector<std::string> out;
    const json answer = client.Request("textDocument/completion", At(uri, line, character));
    for (const json& item : answer["result"]["items"]) out.push_back(item["label"]);
    return out;
  };
  const auto has = [](const std::vector<std::string>& list, const std::string& label) {
    return std::find(list.begin(), list.end(), label) != list.end();
  };
  const std::vector<std::string> directives = labels(1, 3);
  EXPECT_TRUE(has(directives, "voice") && has(directives, "voice-basekey") && has(directives, "tempo"));
  const json voices = client.Request("textDocument/completion", At(uri, 1, 8))["result"]["items"];
  const auto sine = std::find_if(voices.begin(), voices.end(), [](const json& i) { return i["label"] == "sine.ptvoice"; });
  ASSERT_NE(sine, voices.end()) << voices.dump();
  EXPECT_EQ((*sine)["detail"], session.dir.Path());
  EXPECT_EQ((*sine)["textEdit"]["range"], json({{"start", Position(1, 7)}, {"end", Position(1, 8)}}));
  const std::vector<std::string> units = labels(4, 1);
  EXPECT_TRUE(has(units, "U0") && has(units, "U1")) << json(units).dump();

  // One symbol for the title, one for each unit section.
  const json symbols = client.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}})["result"];
  ASSERT_EQ(symbols.size(), 3u) << symbols.dump();
  EXPECT_EQ(symbols[0]["name"], "Test Song");
  EXPECT_EQ(symbols[1]["name"], "U0");
  EXPECT_EQ(symbols[2]["name"], "U1");
  EXPECT_EQ(symbols[2]["detail"], "bass");
  EXPECT_EQ(symbols[2]["range"]["start"], Position(4, 0));

  // The repeat over two lines folds.
  const json folds = client.Request("textDocument/foldingRange", {{"textDocument", {{"uri", uri}}}})["result"];
  EXPECT_EQ(folds, json::parse(R"([{"startLine":4,"endLine":5}])"));

  // Comments fold too: a run of line comments, a block comment.
  const std::string second = "file://" + session.dir / "second.mml";
  client.Notify("textDocument/didOpen", {{"textDocument", {{"uri", second}, {"languageId", "quavert"}, {"version", 1},
                                                           {"text", "// a\n// b\n/* c\nd */\n[2 c\n]\n"}}}});
  EXPECT_EQ(client.WaitNotification("textDocument/publishDiagnostics")["params"]["uri"], second);
  EXPECT_EQ(client.Request("textDocument/foldingRange", {{"textDocument", {{"uri", second}}}})["result"],
            json::parse(R"([{"startLine":4,"endLine":5},{"startLine":0,"endLine":1,"kind":"comment"},)"
                        R"({"startLine":2,"endLine":3,"kind":"comment"}])"));

  // Play, stop and export at the top, and play on each line with a unit.
  const json lenses = client.Request("textDocument/codeLens", {{"textDocument", {{"uri", uri}}}})["result"];
  std::vector<std::string> lensList;
  for (const json& lens : lenses)
    lensList.push_back(std::to_string(lens["range"]["start"]["line"].get<int>()) + " " +
                       lens["command"]["command"].get<std::string>());
  EXPECT_EQ(lensList, (std::vector<std::string>{"0 quavert.play", "0 quavert.stop", "0 quavert.export",
                                                "0 quavert.export", "2 quavert.play", "4 quavert.play"}));
  EXPECT_EQ(lenses[4]["command"]["arguments"], json({uri, Position(2, 10)}));
  const json actions = client.Request("textDocument/codeAction",
                                      {{"textDocument", {{"uri", uri}}},
                                       {"range", {{"start", Position(4, 3)}, {"end", Position(4, 3)}}},
                                       {"context", {{"diagnostics", json::array()}}}})["result"];
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[0]["command"]["arguments"], json({uri, Position(4, 3)}));

  // Semantic tokens: the first is the directive "#title" at the start.
  const json tokens = client.Request("textDocument/semanticTokens/full", {{"textDocument", {{"uri", uri}}}})["result"];
  ASSERT_GE(tokens["data"].size(), 10u);
  EXPECT_EQ(tokens["data"].size() % 5, 0u);
  EXPECT_EQ(json(std::vector<json>(tokens["data"].begin(), tokens["data"].begin() + 5)), json({0, 0, 6, 3, 0}));
  // Decoded (each token is relative to the one before), the line with the
  // comment: its length and the columns after it in UTF-16 units.
  std::vector<std::vector<int>> line2;
  for (size_t i = 0, line = 0, character = 0; i + 5 <= tokens["data"].size(); i += 5) {
    const int deltaLine = tokens["data"][i], deltaCharacter = tokens["data"][i + 1];
    character = deltaLine ? deltaCharacter : character + deltaCharacter;
    line += deltaLine;
    if (line == 2) line2.push_back({static_cast<int>(character), tokens["data"][i + 2], tokens["data"][i + 3]});
  }
  // comment, "U" (command), "0" (number), "c" (note)
  EXPECT_EQ(line2, (std::vector<std::vector<int>>{{0, 9, 5}, {10, 1, 2}, {11, 1, 6}, {13, 1, 0}}));

  // Exporting the project beside the song.
  const json exported = client.Request("workspace/executeCommand",
                                       {{"command", "quavert.export"}, {"arguments", {uri, "ptcop"}}});
  EXPECT_EQ(exported["result"]["path"], session.dir / "song.ptcop");
  EXPECT_TRUE(qt::PathExists(session.dir / "song.ptcop"));
  const json wave = client.Request("workspace/executeCommand", {{"command", "quavert.export"}, {"arguments", {uri, "wav"}}});
  if (qt::PlayerBuilt()) {
    EXPECT_EQ(wave["result"]["path"], session.dir / "song.wav") << wave.dump();
    EXPECT_EQ(qt::ReadFileBytes(session.dir / "song.wav").substr(0, 4), "RIFF");
  } else {
    EXPECT_EQ(wave["error"]["code"], -32803);
  }

  // Playing from the second line of the repeat: its first "e", two eighths in.
  const json played = client.Request("workspace/executeCommand",
                                     {{"command", "quavert.play"}, {"arguments", {uri, Position(5, 0)}}});
  if (qt::PlayerBuilt()) {
    ASSERT_TRUE(played.contains("result")) << played.dump();
    EXPECT_EQ(played["result"]["clock"], 480);
    EXPECT_EQ(played["result"]["unit"], 1);
    EXPECT_EQ(played["result"]["position"], Position(5, 0));
    // Sound comes out: the notes from there on are not silence.
    bool sounding = false;
    for (int wait = 0; wait < 100 && !sounding; ++wait) {
      const std::string raw = qt::ReadFileBytes(session.dir / "played.raw");
      sounding = raw.find_first_not_of('\0') != std::string::npos;
      if (!sounding) usleep(50000);
    }
    EXPECT_TRUE(sounding);
  }
  EXPECT_EQ(client.Request("workspace/executeCommand", {{"command", "quavert.stop"}})["result"], nullptr);

  // Malformed input gets errors, and the server goes on.
  EXPECT_EQ(client.Request("no/such/method", json::object())["error"]["code"], -32601);
  EXPECT_EQ(client.Request("textDocument/hover", {{"textDocument", 5}})["error"]["code"], -32602);
  client.SendBytes("Content-Length: 9\r\n\r\n{\"broken\"");
  const std::optional<json> parseError = client.Next(5000);
  ASSERT_TRUE(parseError);
  EXPECT_EQ((*parseError)["error"]["code"], -32700);
  // Parameters nested a hundred thousand deep: read in place, not copied.
  const std::string deep = "{\"jsonrpc\":\"2.0\",\"id\":\"deep\",\"method\":\"textDocument/hover\",\"params\":" +
                           std::string(100000, '[') + std::string(100000, ']') + "}";
  client.SendBytes("Content-Length: " + std::to_string(deep.size()) + "\r\n\r\n" + deep);
  const std::optional<json> deepError = client.Next(5000);
  ASSERT_TRUE(deepError);
  EXPECT_EQ((*deepError)["id"], "deep");
  EXPECT_EQ((*deepError)["error"]["code"], -32602);
  // A change past the end of the text lands at its end.
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", uri}, {"version", 3}}},
                 {"contentChanges", {{{"range", {{"start", Position(99, 5)}, {"end", Position(120, 0)}}}, {"text", "U60"}}}}});
  const json past = client.WaitNotification("textDocument/publishDiagnostics");
  ASSERT_EQ(past["params"]["diagnostics"].size(), 1u) << past.dump();
  EXPECT_EQ(past["params"]["diagnostics"][0]["range"]["start"], Position(6, 0));

  EXPECT_EQ(client.Request("shutdown", nullptr)["result"], nullptr);
  client.Notify("exit", nullptr);
  EXPECT_EQ(client.Finish(), 0);
}

TEST(LspProtocolSession, RequestsBeforeInitializeAreRefused) {
  Client client(QUAVERT_LSP);
  EXPECT_EQ(client.Request("textDocument/hover", At("file:///x.mml", 0, 0))["error"]["code"], -32002);
  client.Notify("exit", nullptr);
  EXPECT_EQ(client.Finish(), 1);  // exit without shutdown
}

}  // namespace
