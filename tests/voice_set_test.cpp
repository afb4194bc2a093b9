// The voice set as built, heard through the pxtone playback library in songs
// the library compiles, each voice found by name in the voice folder beside
// the library: every tonal voice in tune over its range, the set balanced in
// loudness, no chord of any voice clipping; the measured table in
// docs/voices.md as measured here, and the documentation's songs clean.
//
// The table is written to voices-measured.md in the build folder; with
// QUAVERT_UPDATE_DOCS=1 in the environment the test also writes it into
// docs/voices.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "measure.h"
#include "support.h"
#if QUAVERT_HAS_PLAYER
#include "render.h"
#endif
#if QUAVERT_HAS_PLAYER && QUAVERT_HAS_VOICE_SET
#include <nlohmann/json.hpp>
#endif

using namespace qt;

namespace {

#if QUAVERT_HAS_PLAYER && QUAVERT_HAS_VOICE_SET

// What the set promises, and the limits its test holds it to.
constexpr double kTuneCents = 5;        // off the named note, at most
constexpr double kBalanceDb = 3;        // between two tonal voices' loudness, or two drums', at most
constexpr double kChordPeakDbfs = -1;   // a four-note chord's peak, below
// Drums sound as designed at o5 c with a basic key of 60, as the example songs play theirs.
const std::string kDrumSetup = "#voice-basekey 60\n";
const std::string kDrumNote = "o5 c";

const std::string kBegin = "<!-- measured by tests/voice_set_test.cpp: begin -->\n";
const std::string kEnd = "<!-- measured: end -->\n";

// A note as a song writes it ("o4 a", "o3 c+"): its note number.
int NoteNumber(const std::string& note) {
  static const std::map<char, int> semitones = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7}, {'a', 9}, {'b', 11}};
  int octave = 0;
  char letter = 0;
  char accidental = 0;
  const int read = std::sscanf(note.c_str(), "o%d %c%c", &octave, &letter, &accidental);
  if (read < 2 || !semitones.count(letter)) {
    ADD_FAILURE() << "not a note: " << note;
    return 0;
  }
  return 27 + 12 * octave + semitones.at(letter) + (read == 3 ? (accidental == '+' ? 1 : accidental == '-' ? -1 : 0) : 0);
}

// The voices are tuned so that note number n sounds MIDI note n - 27.
double Hz(const std::string& note) { return 440 * std::exp2((NoteNumber(note) - 27 - 69) / 12.0); }

std::string NoteName(const std::string& note) {
  static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  const int midi = NoteNumber(note) - 27;
  return names[midi % 12] + std::to_string(midi / 12 - 1);
}

std::string Fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return std::string(text) == "-0.0" ? "0.0" : text;
}

std::string Signed(double v, int decimals) {
  std::string text = Fixed(v, decimals);
  return text[0] == '-' || text == Fixed(0, decimals) ? text : "+" + text;
}

struct Measure {
  std::string file;
  bool tonal = true;
  std::string reference, low, high;
  double hz = 0, lowHz = 0, highHz = 0;  // measured pitches, tonal voices
  double rms = 0;                        // dBFS
  double chordPeak = 0;                  // dBFS
  int64_t chordClipped = 0;
};

nlohmann::json ReadSet() {
  const std::string text = ReadFileBytes(QUAVERT_VOICE_SET_SOURCE);
  return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
}

// A song compiled by the library, the voice named as a song names it: it
// must compile without a line in the log.
std::vector<int16_t> Render(const std::string& mml, int32_t channels) {
  const Outcome o = Compile(mml);
  EXPECT_EQ(o.result, crOk) << mml;
  EXPECT_TRUE(o.lines.empty()) << mml << "\n" << (o.lines.empty() ? "" : o.lines.front());
  if (!o.written) return {};
  return player::RenderAll(o.file, {kRate, channels});
}

// A note held for a measure of two seconds, at v100.
std::string Held(const std::string& voiceLine, const std::string& note) {
  return "#tempo 120\n" + voiceLine + "U0 @0 v100 q100 l1 " + note + "\n";
}

// Four units sounding c, e, g and the c above in the note's octave.
std::string Chord(const std::string& voiceLine, const std::string& note) {
  const int octave = (NoteNumber(note) - 27) / 12;
  std::string mml = "#tempo 120\n" + voiceLine;
  const std::string notes[] = {"o" + std::to_string(octave) + " c", "o" + std::to_string(octave) + " e",
                               "o" + std::to_string(octave) + " g", "o" + std::to_string(octave + 1) + " c"};
  for (int u = 0; u < 4; ++u) mml += "U" + std::to_string(u) + " @0 v100 q100 l1 " + notes[u] + "\n";
  return mml;
}

double PitchOfHeld(const std::string& voiceLine, const std::string& note) {
  // Past the attack and the strike partials of the struck voices.
  return Pitch(Slice(Render(Held(voiceLine, note), 1), 0.4, 0.9), 30);
}

Measure MeasureVoice(const nlohmann::json& entry, bool tonal) {
  Measure m;
  m.file = entry.at("file").get<std::string>();
  m.tonal = tonal;
  const std::string voiceLine = (tonal ? "" : kDrumSetup) + "#voice " + m.file + "\n";
  const std::string note = tonal ? entry.at("reference").get<std::string>() : kDrumNote;
  const std::vector<int16_t> held = Render(Held(voiceLine, note), 1);
  if (tonal) {
    m.reference = note;
    m.low = entry.at("low").get<std::string>();
    m.high = entry.at("high").get<std::string>();
    m.hz = Pitch(Slice(held, 0.4, 0.9), 30);
    m.lowHz = PitchOfHeld(voiceLine, m.low);
    m.highHz = PitchOfHeld(voiceLine, m.high);
    // A held note's first second.
    m.rms = Dbfs(Rms(Slice(held, 0, 1)));
  } else {
    // A drum's hit: its first tenth of a second.
    m.rms = Dbfs(Rms(Slice(held, 0, 0.1)));
  }
  player::Meter meter;
  meter.Add(Render(Chord(voiceLine, note), 2), 2);
  m.chordPeak = meter.PeakDbfs();
  m.chordClipped = meter.clipped;
  return m;
}

// The table of what was measured, as docs/voices.md holds it.
std::string Table(const std::vector<Measure>& measures) {
  std::string t =
      "| Voice | Note | Wanted (Hz) | Measured (Hz) | Off (cents) | Loudness (dBFS RMS) | Chord peak (dBFS) |\n"
      "|---|---|---|---|---|---|---|\n";
  for (const Measure& m : measures) {
    if (m.tonal) {
      const double wanted = Hz(m.reference);
      t += "| `" + m.file + "` | `" + m.reference + "` " + NoteName(m.reference) + " | " + Fixed(wanted, 2) + " | " +
           Fixed(m.hz, 2) + " | " + Signed(Cents(m.hz, wanted), 1) + " | " + Fixed(m.rms, 1) + " | " +
           Fixed(m.chordPeak, 1) + " |\n";
    } else {
      t += "| `" + m.file + "` | `" + kDrumNote + "` | | | | " + Fixed(m.rms, 1) + " | " + Fixed(m.chordPeak, 1) + " |\n";
    }
  }
  return t;
}

// The set's parameters, read once.
const nlohmann::json& Set() {
  static const nlohmann::json set = ReadSet();
  return set;
}

struct Measured {
  std::vector<Measure> measures;
  std::string table;
};

// Every voice measured once for the tests that look at the measures; the
// table also written to the build folder.
const Measured& Measurements() {
  static const Measured measured = [] {
    Measured m;
    for (const auto& entry : Set().at("voices")) m.measures.push_back(MeasureVoice(entry, true));
    for (const auto& entry : Set().at("noises")) m.measures.push_back(MeasureVoice(entry, false));
    m.table = Table(m.measures);
    WriteFileBytes(QUAVERT_VOICE_TABLE, m.table);
    return m;
  }();
  return measured;
}

class VoiceSet : public testing::Test {
 protected:
  void SetUp() override {
    if (!PlayerBuilt()) GTEST_SKIP() << PlayerMissing();
    set_ = &Set();
  }
  static const std::vector<Measure>& Measures() { return Measurements().measures; }

  const nlohmann::json* set_ = nullptr;
};

// Each file of the set is in the voice folder beside the library, and a song
// that names it alone gets that file into its project.
TEST_F(VoiceSet, EveryFileIsBuiltAndSounds) {
  ASSERT_EQ(Measures().size(), set_->at("voices").size() + set_->at("noises").size());
  EXPECT_GE(set_->at("voices").size(), 16u);
  EXPECT_GE(set_->at("noises").size(), 8u);
  for (const Measure& m : Measures()) {
    SCOPED_TRACE(m.file);
    const std::string bytes = ReadFileBytes(std::string(QUAVERT_VOICE_SET_DIR) + "/" + m.file);
    EXPECT_EQ(bytes.substr(0, 8), m.tonal ? "PTVOICE-" : "PTNOISE-");
    const Outcome o = Compile("#voice " + m.file + "\n@0 c\n");
    ASSERT_TRUE(o.written);
    EXPECT_NE(o.file.find(bytes), std::string::npos) << "the project holds another file";
    EXPECT_GT(m.rms, -40) << "next to silent";
  }
}

TEST_F(VoiceSet, TonalVoicesAreInTune) {
  for (const Measure& m : Measures()) {
    if (!m.tonal) continue;
    SCOPED_TRACE(m.file);
    EXPECT_NEAR(Cents(m.hz, Hz(m.reference)), 0, kTuneCents) << m.reference << ": " << m.hz << " Hz";
    EXPECT_NEAR(Cents(m.lowHz, Hz(m.low)), 0, kTuneCents) << m.low << ": " << m.lowHz << " Hz";
    EXPECT_NEAR(Cents(m.highHz, Hz(m.high)), 0, kTuneCents) << m.high << ": " << m.highHz << " Hz";
  }
}

TEST_F(VoiceSet, LoudnessIsBalanced) {
  for (const bool tonal : {true, false}) {
    double quietest = 0, loudest = -1000;
    std::string quiet, loud;
    for (const Measure& m : Measures()) {
      if (m.tonal != tonal) continue;
      if (m.rms < quietest) quietest = m.rms, quiet = m.file;
      if (m.rms > loudest) loudest = m.rms, loud = m.file;
    }
    EXPECT_LE(loudest - quietest, kBalanceDb)
        << loud << " at " << loudest << " dBFS, " << quiet << " at " << quietest << " dBFS";
  }
}

TEST_F(VoiceSet, NoChordClips) {
  for (const Measure& m : Measures()) {
    SCOPED_TRACE(m.file);
    EXPECT_EQ(m.chordClipped, 0);
    EXPECT_LT(m.chordPeak, kChordPeakDbfs);
  }
}

// The table in docs/voices.md is the one measured here.
TEST_F(VoiceSet, DocumentedTableIsMeasured) {
  const std::string docs = ReadFileBytes(QUAVERT_VOICE_DOCS);
  const size_t begin = docs.find(kBegin), end = docs.find(kEnd);
  ASSERT_NE(begin, std::string::npos) << "docs/voices.md lacks the line " << kBegin;
  ASSERT_NE(end, std::string::npos) << "docs/voices.md lacks the line " << kEnd;
  ASSERT_LT(begin, end);
  const size_t from = begin + kBegin.size();
  const std::string documented = docs.substr(from, end - from);
  const char* update = std::getenv("QUAVERT_UPDATE_DOCS");
  if (update && std::string(update) == "1" && documented != Measurements().table) {
    WriteFileBytes(QUAVERT_VOICE_DOCS, docs.substr(0, from) + Measurements().table + docs.substr(end));
    return;
  }
  if (documented == Measurements().table) return;
  // The rows that differ, each as documented and as measured.
  std::vector<std::string> was, is;
  for (auto [text, lines] : {std::pair{documented, &was}, std::pair{Measurements().table, &is}}) {
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = std::min(text.find('\n', at), text.size());
      lines->push_back(text.substr(at, end - at));
    }
  }
  std::string differences;
  for (size_t i = 0; i < std::max(was.size(), is.size()); ++i) {
    const std::string a = i < was.size() ? was[i] : "", b = i < is.size() ? is[i] : "";
    if (a != b) differences += "documented: " + a + "\nmeasured:   " + b + "\n";
  }
  ADD_FAILURE() << "docs/voices.md's table is not what was measured (" << QUAVERT_VOICE_TABLE
                << "); QUAVERT_UPDATE_DOCS=1 ctest --test-dir build -R VoiceSet.DocumentedTableIsMeasured "
                   "writes it in:\n"
                << differences;
}

// The cells of a table row, trimmed: "| a | b |" gives a and b.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  size_t at = row.find('|');
  while (at != std::string::npos) {
    const size_t next = row.find('|', at + 1);
    if (next == std::string::npos) break;
    std::string cell = row.substr(at + 1, next - at - 1);
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    cells.push_back(cell);
    at = next;
  }
  return cells;
}

std::string Unquoted(const std::string& cell) {
  return cell.size() >= 2 && cell.front() == '`' && cell.back() == '`' ? cell.substr(1, cell.size() - 2) : cell;
}

// The lists in docs/voices.md name every voice of the set with its range,
// and each one-line song there compiles without a line in the log and
// renders without clipping.
TEST_F(VoiceSet, DocumentedSongsPlayCleanly) {
  const std::string docs = ReadFileBytes(QUAVERT_VOICE_DOCS);
  const std::string listed = docs.substr(0, docs.find(kBegin));
  std::map<std::string, std::vector<std::string>> rows;  // file: its cells
  size_t at = 0;
  while (at < listed.size()) {
    const size_t end = std::min(listed.find('\n', at), listed.size());
    const std::vector<std::string> cells = Cells(listed.substr(at, end - at));
    if (!cells.empty() && cells.front().find(".pt") != std::string::npos) rows[Unquoted(cells.front())] = cells;
    at = end + 1;
  }
  for (const bool tonal : {true, false}) {
    for (const auto& entry : set_->at(tonal ? "voices" : "noises")) {
      const std::string file = entry.at("file").get<std::string>();
      SCOPED_TRACE(file);
      ASSERT_TRUE(rows.count(file)) << "not listed in docs/voices.md";
      const std::vector<std::string>& cells = rows[file];
      ASSERT_GE(cells.size(), 3u);
      if (tonal) {
        ASSERT_EQ(cells.size(), 4u);
        EXPECT_EQ(cells[2], "`" + entry.at("low").get<std::string>() + "` to `" + entry.at("high").get<std::string>() + "`");
      }
      const std::string song = Unquoted(cells.back());
      ASSERT_NE(song, cells.back()) << "the song is not quoted";
      player::Meter meter;
      meter.Add(Render((tonal ? "" : kDrumSetup) + "#voice " + file + "\n@0 " + song + "\n", 2), 2);
      EXPECT_GT(meter.frames, kRate / 2);
      EXPECT_EQ(meter.clipped, 0);
      EXPECT_LT(meter.PeakDbfs(), kChordPeakDbfs);
      rows.erase(file);
    }
  }
  for (const auto& [file, cells] : rows) ADD_FAILURE() << file << " is listed in docs/voices.md but not in the set";
}

// The songs of README.md and docs/voices.md that name voices of the set
// (indented blocks with a "#voice" line) compile as they stand, without a
// line in the log, and play without clipping.
TEST_F(VoiceSet, DocumentedExamplesPlay) {
  std::vector<std::string> files;
  for (const auto& entry : set_->at("voices")) files.push_back(entry.at("file").get<std::string>());
  for (const auto& entry : set_->at("noises")) files.push_back(entry.at("file").get<std::string>());
  size_t played = 0;
  for (const std::string& doc : {std::string(QUAVERT_SOURCE_DIR) + "/README.md", std::string(QUAVERT_VOICE_DOCS)}) {
    const std::string text = ReadFileBytes(doc);
    std::vector<std::string> blocks(1);
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = std::min(text.find('\n', at), text.size());
      const std::string line = text.substr(at, end - at);
      if (line.rfind("    ", 0) == 0)
        blocks.back() += line.substr(4) + "\n";
      else if (!line.empty() && !blocks.back().empty())
        blocks.emplace_back();
      else if (line.empty() && !blocks.back().empty())
        blocks.back() += "\n";
      at = end + 1;
    }
    for (const std::string& block : blocks) {
      bool named = false, others = false;
      size_t from = 0;
      while ((from = block.find("#voice ", from)) != std::string::npos) {
        const size_t end = block.find('\n', from);
        const std::string name = block.substr(from + 7, end - from - 7);
        (std::find(files.begin(), files.end(), name) != files.end() ? named : others) = true;
        from = end;
      }
      if (!named || others) continue;
      SCOPED_TRACE(doc + ":\n" + block);
      player::Meter meter;
      meter.Add(Render(block, 2), 2);
      EXPECT_EQ(meter.clipped, 0);
      EXPECT_LT(meter.PeakDbfs(), kChordPeakDbfs);
      ++played;
    }
  }
  // At least the README's first example, the tutorial's two songs and the
  // language in brief; the voice set's two examples.
  EXPECT_GE(played, 6u);
}

#else

TEST(VoiceSet, NeedsTheSet) {
#if !QUAVERT_HAS_PLAYER
  GTEST_SKIP() << PlayerMissing();
#else
  GTEST_SKIP() << "the voice set is not built: " << QUAVERT_VOICE_SET_MISSING;
#endif
}

#endif

}  // namespace
