// Every song the documentation offers to be heard (the example songs, and
// each song in the README and the language reference: a block of code with
// a #voice line) compiles with the example voices and renders, through the
// pxtone playback library, with its peak below -1 dBFS: a new user's first
// sound is not a clipped one. Skipped where the player is not built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support.h"
#if QUAVERT_HAS_PLAYER
#include "render.h"
#endif

using namespace qt;

namespace {

namespace fs = std::filesystem;

const std::string kSource = QUAVERT_SOURCE_DIR;

struct Song {
  std::string where;  // the document and line, or the file
  std::string text;
};

// The indented code blocks of a Markdown document that hold a #voice line,
// blank lines inside a block kept.
[[maybe_unused]] std::vector<Song> SongsIn(const std::string& document) {
  std::vector<Song> songs;
  const std::string text = ReadFileBytes(kSource + "/" + document);
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const auto indented = [](const std::string& line) { return line.rfind("    ", 0) == 0; };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!indented(lines[i]) || (i > 0 && !lines[i - 1].empty())) continue;
    size_t end = i;
    std::string block;
    for (size_t j = i; j < lines.size() && (indented(lines[j]) || lines[j].empty()); ++j) {
      if (indented(lines[j])) end = j;
    }
    bool voiced = false;
    for (size_t j = i; j <= end; ++j) {
      const std::string line = lines[j].size() > 4 ? lines[j].substr(4) : "";
      voiced = voiced || line.rfind("#voice ", 0) == 0 || line.rfind("#voice@", 0) == 0;
      block += line + "\n";
    }
    if (voiced) songs.push_back({document + ":" + std::to_string(i + 1), block});
    i = end;
  }
  return songs;
}

class Songs : public testing::Test {
 protected:
  void SetUp() override {
    if (!PlayerBuilt()) GTEST_SKIP() << PlayerMissing();
  }
};

#if QUAVERT_HAS_PLAYER
// The peak of the song's render, in dBFS, compiled in folder as name; the
// log when it does not compile.
double PeakOf(const TempDir& folder, const std::string& name, std::string& log) {
  QuavertSetErrorMessageOptions(15);
  if (QuavertCompile((folder / name).c_str(), ReadFileBytes(folder / name).c_str()) != crOk) {
    log = Utf8(Log());
    return NAN;
  }
  const std::string project = folder / (name.substr(0, name.rfind('.')) + ".ptcop");
  const std::vector<int16_t> samples = player::RenderAll(ReadFileBytes(project), {44100, 2});
  int32_t peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int32_t>(s)));
  return peak == 0 ? -INFINITY : 20 * std::log10(peak / 32768.0);
}
#endif

// Skipped, with the reason, in a build without the player.
TEST_F(Songs, EverySongOfferedRendersBelowOneDecibelUnderFullScale) {
#if QUAVERT_HAS_PLAYER
  // The example songs with their voices, and the voices beside them too for
  // the documents' songs, which name them as a song's own.
  TempDir folder;
  fs::copy(kSource + "/examples", folder.Path(), fs::copy_options::recursive);
  for (const fs::directory_entry& voice : fs::directory_iterator(kSource + "/examples/voices"))
    fs::copy_file(voice.path(), folder / voice.path().filename().string());

  std::vector<std::string> names;
  for (const fs::directory_entry& file : fs::directory_iterator(kSource + "/examples"))
    if (file.path().extension() == ".mml") names.push_back(file.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_GE(names.size(), 3u);
  std::vector<Song> songs;
  for (const std::string& name : names) songs.push_back({"examples/" + name, ""});
  for (const char* document : {"README.md", "docs/language.md"}) {
    const std::vector<Song> found = SongsIn(document);
    EXPECT_FALSE(found.empty()) << document << " offers no song";
    songs.insert(songs.end(), found.begin(), found.end());
  }
  // The README's tutorial ends in its whole song, with two units.
  EXPECT_TRUE(std::any_of(songs.begin(), songs.end(), [](const Song& s) {
    return s.where.rfind("README.md", 0) == 0 && s.text.find("#title First Song") != std::string::npos &&
           s.text.find("U1 ") != std::string::npos;
  }));

  for (size_t i = 0; i < songs.size(); ++i) {
    const Song& song = songs[i];
    SCOPED_TRACE(song.where);
    std::string name = fs::path(song.where).filename().string();
    if (!song.text.empty()) {
      name = "doc" + std::to_string(i) + ".mml";
      WriteFileBytes(folder / name, song.text);
    }
    std::string log;
    const double peak = PeakOf(folder, name, log);
    ASSERT_FALSE(std::isnan(peak)) << log;
    EXPECT_GT(peak, -40) << "hardly audible";
    EXPECT_LT(peak, -1) << "peak " << peak << " dBFS";
  }
#endif
}

}  // namespace
