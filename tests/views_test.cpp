// The other views of a song, checked by real clients of their formats: the
// MIDI file read back by Python's mido and rendered by timidity, the piano
// roll rendered by rsvg-convert and looked at pixel by pixel. Each test
// without its client reports itself skipped with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

#include "midi.h"
#include "support.h"
#include "svg.h"

namespace {

using frontend::SongView;
using frontend::ViewControl;
using frontend::ViewNote;
using frontend::ViewUnit;

const std::string kClients = QUAVERT_SOURCE_DIR "/tests/clients/";

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command: its standard output, and whether it exited with 0.
struct Ran {
  std::string out;
  bool ok = false;
};

Ran Shell(const std::string& command) {
  Ran run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  run.ok = pclose(pipe) == 0;
  return run;
}

bool Has(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null 2>&1").ok; }

// A Python that has the module: the first on the path, else the system's
// own, where Debian's packages are (another installation may come first on
// the path). "" when there is none. Asked once a module.
std::string PythonWith(const std::string& module) {
  static std::map<std::string, std::string> found;
  if (const auto known = found.find(module); known != found.end()) return known->second;
  std::string& python = found[module];
  for (const std::string candidate : {"python3", "/usr/bin/python3"})
    if (Shell(candidate + " -c 'import " + module + "' >/dev/null 2>&1").ok) return python = candidate;
  return python;
}

// What mido read from a MIDI file (tests/clients/midi_events.py).
struct MidiNote {
  int track, channel, number, velocity;
  int64_t start, end;
  bool operator==(const MidiNote&) const = default;
};
std::ostream& operator<<(std::ostream& os, const MidiNote& n) {
  return os << "{track " << n.track << " ch " << n.channel << " note " << n.number << " vel " << n.velocity << " "
            << n.start << ".." << n.end << "}";
}

struct Tick {
  int track;
  int64_t tick;
  int channel, number, value;  // a control; a bend has number -1
  bool operator==(const Tick&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Tick& t) {
  return os << "{track " << t.track << " at " << t.tick << " ch " << t.channel << " #" << t.number << " = " << t.value
            << "}";
}

struct MidiRead {
  int type = -1, ticksPerBeat = -1, tracks = -1;
  std::map<int, std::string> names;
  std::vector<std::pair<int64_t, int>> tempos;  // tick, microseconds a beat
  std::vector<std::pair<int, int>> signatures;  // numerator, denominator
  std::vector<MidiNote> notes;
  std::vector<Tick> controls, bends;
  std::map<int, int64_t> ends;
  std::vector<std::pair<int64_t, std::string>> markers;  // of the first track
};

// Reads the file with mido; skips the running test when there is no mido.
std::optional<MidiRead> ReadWithMido(const std::string& path) {
  const std::string python = PythonWith("mido");
  if (python.empty()) return std::nullopt;
  const Ran run = Shell(python + " " + Quote(kClients + "midi_events.py") + " " + Quote(path));
  EXPECT_TRUE(run.ok) << run.out;
  MidiRead read;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    int track = 0;
    if (kind == "file") {
      in >> read.type >> read.ticksPerBeat >> read.tracks;
    } else if (kind == "name") {
      in >> track;
      std::string name;
      std::getline(in >> std::ws, name);
      read.names[track] = name;
    } else if (kind == "marker") {
      int64_t tick;
      std::string text;
      in >> track >> tick;
      std::getline(in >> std::ws, text);
      if (track == 0) read.markers.emplace_back(tick, text);
    } else if (kind == "tempo") {
      int64_t tick;
      int microseconds;
      in >> track >> tick >> microseconds;
      read.tempos.emplace_back(tick, microseconds);
    } else if (kind == "time_signature") {
      int64_t tick;
      int n, d;
      in >> track >> tick >> n >> d;
      read.signatures.emplace_back(n, d);
    } else if (kind == "control") {
      Tick t{};
      in >> t.track >> t.tick >> t.channel >> t.number >> t.value;
      read.controls.push_back(t);
    } else if (kind == "bend") {
      Tick t{};
      t.number = -1;
      in >> t.track >> t.tick >> t.channel >> t.value;
      read.bends.push_back(t);
    } else if (kind == "note") {
      MidiNote n{};
      in >> n.track >> n.channel >> n.number >> n.velocity >> n.start >> n.end;
      read.notes.push_back(n);
    } else if (kind == "end") {
      int64_t tick;
      in >> track >> tick;
      read.ends[track] = tick;
    }
  }
  return read;
}

ViewUnit Unit(int number, const std::string& name, std::vector<ViewNote> notes, std::vector<ViewControl> controls = {}) {
  ViewUnit unit;
  unit.number = number;
  unit.name = name;
  unit.notes = std::move(notes);
  unit.controls = std::move(controls);
  return unit;
}

// Three measures of 3/4 at timebase 96: a melody with a quarter-tone above
// and a bass a quarter-tone below its notes, with volume and pan.
SongView TwoUnits() {
  SongView song;
  song.title = "Views \xC3\xA9t\xC3\xA9";  // "Views été": UTF-8 is written as it is
  song.timebase = 96;
  song.beats = 3;
  song.tempo = 150;
  song.end = 3 * 3 * 96;
  song.loop = 3 * 96;
  song.units.push_back(Unit(0, "melody",
                            {{0, 80, 69.0, 100}, {96, 40, 71.25, 128}, {192, 96, 60.0, 0}, {576, 200, 72.0, 64}},
                            {{0, ViewControl::Volume, 90}, {96, ViewControl::Pan, 128}}));
  song.units.push_back(Unit(3, "bass line", {{0, 288, 44.75, 100}, {288, 288, 45.0, 100}}));
  return song;
}

TEST(MidiFile, ReadBackByMido) {
  qt::TempDir dir;
  const std::string path = dir / "song.mid";
  qt::WriteFileBytes(path, frontend::MidiFile(TwoUnits()));
  const std::optional<MidiRead> read = ReadWithMido(path);
  if (!read) GTEST_SKIP() << "no Python with mido (Debian: python3-mido)";

  EXPECT_EQ(read->type, 1);
  EXPECT_EQ(read->ticksPerBeat, 96);
  EXPECT_EQ(read->tracks, 3);
  EXPECT_EQ(read->names, (std::map<int, std::string>{{0, "Views \xC3\xA9t\xC3\xA9"}, {1, "melody"}, {2, "bass line"}}));
  EXPECT_EQ(read->tempos, (std::vector<std::pair<int64_t, int>>{{0, 400000}}));  // 60 000 000 / 150
  EXPECT_EQ(read->signatures, (std::vector<std::pair<int, int>>{{3, 4}}));
  EXPECT_EQ(read->markers, (std::vector<std::pair<int64_t, std::string>>{{288, "loop start"}}));
  // The melody's fourth note ends where the song does; every track ends there.
  EXPECT_EQ(read->ends, (std::map<int, int64_t>{{0, 864}, {1, 864}, {2, 864}}));

  // Velocity 0..128 onto 1..127; the pitch's nearest note; a note off at the gate's end.
  const std::vector<MidiNote> notes = {
      {1, 0, 69, 99, 0, 80},    {1, 0, 71, 127, 96, 136}, {1, 0, 60, 1, 192, 288},
      {1, 0, 72, 64, 576, 776}, {2, 1, 45, 99, 0, 288},   {2, 1, 45, 99, 288, 576},
  };
  EXPECT_EQ(read->notes, notes);

  // A quarter tone is a quarter of the 2-semitone range: 8192 / 4 from the centre.
  const std::vector<Tick> bends = {{1, 96, 0, -1, 1024}, {1, 192, 0, -1, 0}, {2, 0, 1, -1, -1024}, {2, 288, 1, -1, 0}};
  EXPECT_EQ(read->bends, bends);

  // Each track: the bend range (registered parameter 0 set to 2 semitones,
  // then none selected), the project's default volume 104 and centre pan,
  // then its own volume and pan events.
  std::vector<Tick> controls;
  for (int track : {1, 2}) {
    const int ch = track - 1;
    for (const auto& [number, value] : std::vector<std::pair<int, int>>{
             {101, 0}, {100, 0}, {6, 2}, {38, 0}, {101, 127}, {100, 127}, {7, 103}, {10, 64}})
      controls.push_back({track, 0, ch, number, value});
    if (track == 1) {
      controls.push_back({1, 0, 0, 7, 89});     // V90
      controls.push_back({1, 96, 0, 10, 127});  // P128, right
    }
  }
  EXPECT_EQ(read->controls, controls);
}

TEST(MidiFile, ChannelsInOrderWithoutTheDrumChannel) {
  SongView song;
  song.end = 480;
  for (int u = 0; u < 17; ++u) song.units.push_back(Unit(u, "u" + std::to_string(u), {{0, 240, 60.0 + u, 100}}));
  qt::TempDir dir;
  qt::WriteFileBytes(dir / "many.mid", frontend::MidiFile(song));
  const std::optional<MidiRead> read = ReadWithMido(dir / "many.mid");
  if (!read) GTEST_SKIP() << "no Python with mido (Debian: python3-mido)";
  const std::vector<int> channels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 0, 1};
  ASSERT_EQ(read->notes.size(), channels.size());
  for (size_t i = 0; i < channels.size(); ++i) {
    EXPECT_EQ(read->notes[i].track, static_cast<int>(i) + 1);
    EXPECT_EQ(read->notes[i].channel, channels[i]) << "unit " << i;
    EXPECT_EQ(read->notes[i].number, 60 + static_cast<int>(i));
  }
}

TEST(MidiFile, ValuesScaled) {
  struct Case {
    int project, velocity, volume, pan;
  };
  for (const Case& c : std::vector<Case>{
           {0, 1, 0, 0}, {1, 2, 1, 1}, {64, 64, 64, 64}, {100, 99, 99, 99}, {104, 103, 103, 103}, {128, 127, 127, 127},
           {-5, 1, 0, 0}, {200, 127, 127, 127}}) {
    EXPECT_EQ(frontend::MidiVelocity(c.project), c.velocity) << c.project;
    EXPECT_EQ(frontend::MidiVolume(c.project), c.volume) << c.project;
    EXPECT_EQ(frontend::MidiPan(c.project), c.pan) << c.project;
  }
}

TEST(MidiFile, NoteNumbersMovedIntoRangeByOctaves) {
  struct Case {
    double pitch;
    int number;
  };
  for (const Case& c : std::vector<Case>{{60.4, 60}, {60.5, 61}, {-0.4, 0}, {-1, 11}, {-3, 9}, {-12, 0}, {127.4, 127},
                                         {128, 116}, {140, 116}, {139, 127}, {5000, 116}, {-5000, 4}, {1e12, 124},
                                         {-1e12, 8}}) {
    EXPECT_EQ(frontend::MidiNoteNumber(c.pitch), c.number) << c.pitch;
    EXPECT_EQ(((frontend::MidiNoteNumber(c.pitch) - static_cast<long>(std::clamp(std::round(c.pitch), -1e9, 1e9))) % 12 + 12) % 12,
              0)
        << c.pitch << ": the same note name";
  }
}

// Notes beyond MIDI's range move by octaves into it; notes of no length,
// and the part of a note that the unit's next note cuts, are not written.
TEST(MidiFile, EdgesOfNotes) {
  SongView song;
  song.end = 960;
  song.units.push_back(Unit(0, "edges", {{0, 100, -3.0, 100}, {100, 0, 60.0, 100}, {200, 500, 140.0, 100},
                                         {400, 100, 62.0, 100}}));
  qt::TempDir dir;
  qt::WriteFileBytes(dir / "edges.mid", frontend::MidiFile(song));
  const std::optional<MidiRead> read = ReadWithMido(dir / "edges.mid");
  if (!read) GTEST_SKIP() << "no Python with mido (Debian: python3-mido)";
  EXPECT_EQ(read->notes,
            (std::vector<MidiNote>{{1, 0, 9, 99, 0, 100}, {1, 0, 128 - 12, 99, 200, 400}, {1, 0, 62, 99, 400, 500}}));
}

// Tempos beyond what MIDI states are written as its slowest; clocks beyond
// what one delta time holds are reached in steps.
TEST(MidiFile, TemposAndClocksAtTheirBounds) {
  struct Case {
    double tempo;
    int microseconds;
    int32_t clock;  // of the one note
  };
  for (const Case& c : std::vector<Case>{{1000, 60000, 0}, {120, 500000, 0x0FFFFFFF}, {0.5, 0xFFFFFF, 0x30000000}}) {
    SCOPED_TRACE(c.tempo);
    SongView song;
    song.tempo = c.tempo;
    song.end = c.clock + 960;
    song.units.push_back(Unit(0, "far", {{c.clock, 480, 60.0, 100}}));
    qt::TempDir dir;
    qt::WriteFileBytes(dir / "far.mid", frontend::MidiFile(song));
    const std::optional<MidiRead> read = ReadWithMido(dir / "far.mid");
    if (!read) GTEST_SKIP() << "no Python with mido (Debian: python3-mido)";
    EXPECT_EQ(read->tempos, (std::vector<std::pair<int64_t, int>>{{0, c.microseconds}}));
    EXPECT_EQ(read->notes, (std::vector<MidiNote>{{1, 0, 60, 99, c.clock, c.clock + 480}}));
    EXPECT_EQ(read->ends, (std::map<int, int64_t>{{0, c.clock + 960}, {1, c.clock + 960}}));
  }
}

// A WAVE file's 16-bit samples, mixed to one channel, and its rate.
struct Sound {
  std::vector<double> samples;
  int rate = 0;
};

Sound ReadWave(const std::string& path) {
  const std::string bytes = qt::ReadFileBytes(path);
  Sound sound;
  int channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string tag = bytes.substr(at, 4);
    const size_t size = static_cast<uint32_t>(qt::Int32At(bytes, at + 4));
    if (tag == "fmt ") {
      channels = static_cast<uint8_t>(bytes[at + 10]);
      sound.rate = qt::Int32At(bytes, at + 12);
      bits = static_cast<uint8_t>(bytes[at + 22]);
    } else if (tag == "data" && bits == 16 && channels > 0) {
      const size_t frames = std::min(size, bytes.size() - at - 8) / (2 * static_cast<size_t>(channels));
      for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
          const size_t p = at + 8 + (f * static_cast<size_t>(channels) + static_cast<size_t>(c)) * 2;
          sum += static_cast<int16_t>(static_cast<uint8_t>(bytes[p]) | (static_cast<uint8_t>(bytes[p + 1]) << 8));
        }
        sound.samples.push_back(sum / channels);
      }
    }
    at += 8 + size + (size & 1);
  }
  return sound;
}

// The fundamental frequency of a stretch of sound, by the YIN method: the
// first lag whose normalized difference dips below a threshold, refined
// between its neighbours. 0 when none does.
double Pitch(const Sound& sound, double fromSeconds, double seconds) {
  const size_t start = static_cast<size_t>(fromSeconds * sound.rate);
  const size_t window = static_cast<size_t>(seconds * sound.rate);
  const size_t maxLag = static_cast<size_t>(sound.rate / 50);
  if (start + window + maxLag > sound.samples.size()) return 0;
  std::vector<double> d(maxLag + 1, 0.0);
  for (size_t lag = 1; lag <= maxLag; ++lag)
    for (size_t i = 0; i < window; ++i) {
      const double diff = sound.samples[start + i] - sound.samples[start + i + lag];
      d[lag] += diff * diff;
    }
  double running = 0;
  std::vector<double> normalized(maxLag + 1, 1.0);
  for (size_t lag = 1; lag <= maxLag; ++lag) {
    running += d[lag];
    normalized[lag] = running > 0 ? d[lag] * static_cast<double>(lag) / running : 1.0;
  }
  for (size_t lag = static_cast<size_t>(sound.rate / 2000); lag < maxLag; ++lag) {
    if (normalized[lag] < 0.15) {
      while (lag + 1 < maxLag && normalized[lag + 1] < normalized[lag]) ++lag;
      const double a = normalized[lag - 1], b = normalized[lag], c = normalized[lag + 1];
      const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
      return sound.rate / (static_cast<double>(lag) + shift);
    }
  }
  return 0;
}

double Cents(double frequency, double midiNote) {
  return 1200 * std::log2(frequency / (440 * std::pow(2.0, (midiNote - 69) / 12)));
}

TEST(MidiFile, RenderedByTimidity) {
  if (!Has("timidity")) GTEST_SKIP() << "no timidity (Debian: timidity, with fluid-soundfont-gm)";
  // 120 BPM at timebase 480: a beat is half a second. A4, then E5, then a
  // quarter-tone above C5, a second each; the song ends after two measures.
  SongView song;
  song.timebase = 480;
  song.tempo = 120;
  song.end = 3840;
  song.units.push_back(Unit(0, "lead", {{0, 900, 69.0, 110}, {960, 900, 76.0, 110}, {1920, 900, 72.5, 110}}));
  qt::TempDir dir;
  qt::WriteFileBytes(dir / "tune.mid", frontend::MidiFile(song));
  // Played on a flute (General MIDI program 74): the file names no program,
  // and the default piano's samples are tuned stretched, 20 cents sharp
  // and more in the fifth octave, where a flute's steady tone is in tune.
  const Ran run = Shell("timidity -idq --force-program=73 -Ow -s 44100 -o " + Quote(dir / "tune.wav") + " " +
                        Quote(dir / "tune.mid") + " 2>&1");
  ASSERT_TRUE(run.ok) << run.out;
  const Sound sound = ReadWave(dir / "tune.wav");
  ASSERT_EQ(sound.rate, 44100);
  const double length = static_cast<double>(sound.samples.size()) / sound.rate;
  // The song's 4 seconds, and at most the release of the last note after them.
  EXPECT_GE(length, 3.9);
  EXPECT_LE(length, 5.0);
  struct Expected {
    double at, note;
  };
  for (const Expected& e : std::vector<Expected>{{0.3, 69}, {1.3, 76}, {2.3, 72.5}}) {
    const double frequency = Pitch(sound, e.at, 0.1);
    ASSERT_GT(frequency, 0) << "no pitch at " << e.at << " s";
    EXPECT_NEAR(Cents(frequency, e.note), 0, 15) << frequency << " Hz at " << e.at << " s";
  }
  // After the third note's release and before the end, silence.
  double loudest = 0;
  for (size_t i = static_cast<size_t>(3.6 * sound.rate); i < static_cast<size_t>(3.9 * sound.rate); ++i)
    loudest = std::max(loudest, std::abs(sound.samples[i]));
  EXPECT_LT(loudest, 300);
}

// Renders the roll with rsvg-convert and reads the colours at the points.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::string> colours;
};

std::optional<Picture> Render(const std::string& svg, const std::vector<std::pair<double, double>>& points,
                              std::string& skip) {
  const std::string python = PythonWith("PIL");
  if (!Has("rsvg-convert")) skip = "no rsvg-convert (Debian: librsvg2-bin)";
  if (python.empty()) skip = "no Python with Pillow (Debian: python3-pil)";
  if (!skip.empty()) return std::nullopt;
  qt::TempDir dir;
  qt::WriteFileBytes(dir / "roll.svg", svg);
  const Ran convert = Shell("rsvg-convert -f png -o " + Quote(dir / "roll.png") + " " + Quote(dir / "roll.svg") + " 2>&1");
  EXPECT_TRUE(convert.ok) << convert.out;
  std::string command = python + " " + Quote(kClients + "png_pixels.py") + " " + Quote(dir / "roll.png");
  for (const auto& [x, y] : points)
    command += " " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
  const Ran pixels = Shell(command);
  EXPECT_TRUE(pixels.ok) << pixels.out;
  Picture picture;
  std::istringstream in(pixels.out);
  in >> picture.width >> picture.height;
  for (std::string colour; in >> colour;) picture.colours.push_back(colour);
  return picture;
}

TEST(PianoRoll, NoteBarsWhereTheNotesAre) {
  const SongView song = TwoUnits();
  const frontend::RollLayout l = frontend::LayoutOf(song);
  // The middle of a note's bar, worked out from the layout's scale: x from
  // the clocks, y from the rows counted down from the highest.
  const auto middle = [&l](const ViewNote& note) {
    const double x = l.left + (note.clock + note.length / 2.0) * l.clockWidth;
    const double y = l.top + (l.highest - std::lround(note.pitch) + 0.5) * l.rowHeight;
    return std::pair{x, y};
  };
  std::vector<std::pair<double, double>> points;
  std::vector<std::string> expected;
  for (size_t u = 0; u < song.units.size(); ++u)
    for (const ViewNote& note : song.units[u].notes) {
      points.push_back(middle(note));
      expected.push_back(frontend::UnitColour(u));
    }
  // The loop's dashed line at measure 1, its first dash.
  points.push_back({l.left + song.loop * l.clockWidth, l.top + 3});
  expected.push_back("#333333");
  // A row between the two units' notes, away from any C line, and a spot
  // left of the plot: no note colour.
  points.push_back({l.left + 10 * l.clockWidth, l.top + (l.highest - 52 + 0.5) * l.rowHeight});
  points.push_back({l.left / 2, l.top + l.height / 3});
  std::string skip;
  const std::optional<Picture> picture = Render(frontend::PianoRoll(song), points, skip);
  if (!picture) GTEST_SKIP() << skip;
  EXPECT_EQ(picture->width, std::lround(l.pictureWidth));
  EXPECT_EQ(picture->height, std::lround(l.pictureHeight));
  ASSERT_EQ(picture->colours.size(), points.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(picture->colours[i], expected[i]) << "note " << i << " at " << points[i].first << "," << points[i].second;
  for (size_t i = expected.size(); i < points.size(); ++i) {
    EXPECT_NE(picture->colours[i], frontend::UnitColour(0));
    EXPECT_NE(picture->colours[i], frontend::UnitColour(1));
  }
  EXPECT_NE(frontend::UnitColour(0), std::string(frontend::UnitColour(1)));
  // Higher notes stand higher, later ones further right.
  EXPECT_LT(middle(song.units[0].notes[1]).second, middle(song.units[0].notes[0]).second);
  EXPECT_GT(middle(song.units[0].notes[1]).first, middle(song.units[0].notes[0]).first);
}

// A song of the given seconds at the tempo, a note every beat climbing
// through two octaves.
SongView Lasting(double seconds, double tempo, int beats) {
  SongView song;
  song.tempo = tempo;
  song.beats = beats;
  const int32_t total = static_cast<int32_t>(seconds / 60 * tempo);
  song.end = total * song.timebase;
  std::vector<ViewNote> notes;
  for (int32_t b = 0; b < total; ++b) notes.push_back({b * song.timebase, song.timebase / 2, 48.0 + b % 25, 100});
  song.units.push_back(Unit(0, "climb", notes));
  return song;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PianoRoll, ReadsAtEveryLength) {
  struct Case {
    const char* what;
    double seconds, tempo;
    int beats;
    double width;      // of the plot
    int measureStep;   // every how many measures a number stands
  };
  for (const Case& c : std::vector<Case>{
           {"5 seconds", 5, 120, 4, 720, 1},          // 10 beats, stretched to the narrowest plot
           {"one minute", 60, 120, 4, 120 * 40, 1},   // 40 pixels a beat
           {"5 minutes", 300, 120, 4, 14000, 1},      // 600 beats squeezed: 93 pixels a measure
           {"5 minutes fast", 300, 240, 4, 14000, 1}, // 1200 beats: 46.7 pixels a measure
           {"5 minutes in 1/4", 300, 240, 1, 14000, 4},  // 11.7 pixels a measure
           {"an hour", 3600, 180, 4, 14000, 10},         // 5.2 pixels a measure
       }) {
    SCOPED_TRACE(c.what);
    const SongView song = Lasting(c.seconds, c.tempo, c.beats);
    const frontend::RollLayout l = frontend::LayoutOf(song);
    EXPECT_NEAR(l.width, c.width, 0.01);
    EXPECT_EQ(l.measureStep, c.measureStep);
    const double measureWidth = l.measureClocks * l.clockWidth;
    EXPECT_GE(l.measureStep * measureWidth, 32) << "numbers too close";
    // The notes' range and two semitones around it, rows of 5 to 14 pixels.
    EXPECT_EQ(l.lowest, 46);
    EXPECT_EQ(l.highest, 48 + std::min<int>(static_cast<int>(song.units[0].notes.size()), 25) - 1 + 2);
    EXPECT_GE(l.rowHeight, 5);
    EXPECT_LE(l.rowHeight, 14);
    // Every measure a number, thinned by the step; every note a bar.
    const std::string svg = frontend::PianoRoll(song);
    const int measures = static_cast<int>(std::ceil(c.seconds / 60 * c.tempo / c.beats));
    EXPECT_EQ(l.measures, measures);
    // the numbers and the line under the title
    EXPECT_EQ(Count(svg, "fill=\"#555555\">"), static_cast<size_t>((measures + c.measureStep - 1) / c.measureStep) + 1);
    int blackRows = 0;
    for (int n = l.lowest; n <= l.highest; ++n) blackRows += n % 12 == 1 || n % 12 == 3 || n % 12 == 6 || n % 12 == 8 || n % 12 == 10;
    // the notes, the shaded rows, the legend's swatch and the frame
    EXPECT_EQ(Count(svg, "<rect x="), song.units[0].notes.size() + static_cast<size_t>(blackRows) + 2);
  }
}

// Many units on a long, wide roll: the legend wraps within the first 1000
// pixels, each unit once, and the plot starts below it.
TEST(PianoRoll, LegendWrapsAtTheLeft) {
  SongView song = Lasting(300, 120, 4);
  for (int u = 1; u < 40; ++u) song.units.push_back(Unit(u, "instrument " + std::to_string(u), {{0, 480, 60.0, 100}}));
  const frontend::RollLayout l = frontend::LayoutOf(song);
  ASSERT_EQ(l.width, 14000);
  const std::string svg = frontend::PianoRoll(song);
  std::vector<double> xs, ys;
  const std::string swatch = "\" width=\"14\" height=\"12\"";
  for (size_t at = svg.find(swatch); at != std::string::npos; at = svg.find(swatch, at + 1)) {
    const size_t rect = svg.rfind("<rect x=\"", at);
    xs.push_back(std::stod(svg.substr(rect + 9)));
    ys.push_back(std::stod(svg.substr(svg.find("y=\"", rect) + 3)));
  }
  ASSERT_EQ(xs.size(), 40u);
  EXPECT_LE(*std::max_element(xs.begin(), xs.end()), 1012);
  EXPECT_GT(*std::max_element(ys.begin(), ys.end()), ys.front() + 40) << "three rows at least";
  EXPECT_GT(l.top, *std::max_element(ys.begin(), ys.end()) + 12);
}

// Pitches far beyond MIDI's range stand where the MIDI file puts them, so
// the roll keeps to its 128 rows; a note moved before the start by its
// timing starts at the plot's edge.
TEST(PianoRoll, ExtremesStayInTheRoll) {
  SongView song;
  song.end = 1920;
  song.units.push_back(Unit(0, "far", {{-240, 480, -5000.0, 100}, {480, 480, 5000.0, 100}, {960, 480, 60.0, 100}}));
  const frontend::RollLayout l = frontend::LayoutOf(song);
  EXPECT_EQ(l.lowest, 2);     // -5000 is an E (4), two rows below it
  EXPECT_EQ(l.highest, 118);  // 5000 is a G# (116)
  EXPECT_LE(l.height, 130 * 14);
  const std::string svg = frontend::PianoRoll(song);
  // The unit's first bar, of the note that starts before the song.
  EXPECT_NE(svg.find(std::string("<g fill=\"") + frontend::UnitColour(0) + "\">\n<rect x=\"" +
                     std::to_string(static_cast<int>(l.left)) + "\""),
            std::string::npos);
  EXPECT_EQ(svg.find("<rect x=\"-"), std::string::npos);
}

TEST(PianoRoll, TextsEscaped) {
  SongView song = TwoUnits();
  song.title = "<Fast & \"Loud\">";
  song.units[0].name = "a<b";
  const std::string svg = frontend::PianoRoll(song);
  EXPECT_NE(svg.find("&lt;Fast &amp; &quot;Loud&quot;&gt;"), std::string::npos);
  EXPECT_NE(svg.find(">a&lt;b</text>"), std::string::npos);
  std::string skip;
  const std::optional<Picture> picture = Render(svg, {{1, 1}}, skip);
  if (!picture) GTEST_SKIP() << skip;
  EXPECT_EQ(picture->colours, std::vector<std::string>{"#ffffff"});
}

// ---- The program: quavert --mid and --svg on songs of its own ----

// The notes of a compile, in the order the result lists them.
struct Compiled {
  std::vector<quavert_note> notes;
  quavert_song song{};
  std::vector<std::string> unitNames;
  std::string title;
};

Compiled CompileIn(const std::string& folder, const std::string& mml) {
  quavert_options options{};
  options.folder = folder.c_str();
  quavert_result* result = quavert_compile(mml.data(), mml.size(), &options);
  Compiled c;
  EXPECT_EQ(quavert_result_status(result), 0) << quavert_result_log(result);
  for (size_t i = 0; i < quavert_result_note_count(result); ++i) c.notes.push_back(*quavert_result_note(result, i));
  c.song = *quavert_result_song(result);
  for (int u = 0; u < quavert_result_unit_count(result); ++u) c.unitNames.push_back(quavert_result_unit_name(result, u));
  c.title = quavert_result_title(result);
  quavert_result_free(result);
  return c;
}

// Runs the program in folder with the arguments; its output and status.
Ran Quavert(const std::string& folder, const std::string& arguments) {
  return Shell("cd " + Quote(folder) + " && LC_ALL=C " + Quote(std::string(QUAVERT_BIN_DIR) + "/quavert") + " " +
               arguments + " 2>&1");
}

std::string Fixture(const std::string& name) { return qt::ReadFileBytes(std::string(QUAVERT_TEST_FIXTURES) + "/" + name); }

// sine.ptvoice with its base key moved from 45 to 57: it sounds an octave lower.
std::string SineBasedAt57() {
  std::string voice = Fixture("sine.ptvoice");
  EXPECT_EQ(qt::Hex(voice.substr(20, 2)), qt::Hex("\x80\x5A"));  // 45 * 256 as a variable-length number
  voice[21] = 0x72;                                             // 57 * 256
  return voice;
}

const std::string kSong =
    "#title Views\n#tempo 120\n#beat 3\n#loopstart 1\n#unitname lead\n#unitname low\n#voice sine.ptvoice\n"
    "U0 @0 o4 l4 v100 a b8 > c+8 q50 d v128 e2 V90 P20 f+4 r4 g\n"
    "U1 @0 o3 l2 v64 [2 c e] r4 g4\n";

TEST(Program, MidiFileReadBackByMidoHoldsTheCompiledNotes) {
  qt::TempDir dir;
  qt::WriteFileBytes(dir / "song.mml", kSong);
  qt::WriteFileBytes(dir / "sine.ptvoice", Fixture("sine.ptvoice"));
  const Ran run = Quavert(dir.Path(), "--mid song.mid song.mml");
  ASSERT_TRUE(run.ok) << run.out;
  EXPECT_NE(run.out.find("song.mid"), std::string::npos) << run.out;
  const std::optional<MidiRead> read = ReadWithMido(dir / "song.mid");
  if (!read) GTEST_SKIP() << "no Python with mido (Debian: python3-mido)";
  const Compiled c = CompileIn(dir.Path(), kSong);
  ASSERT_EQ(c.notes.size(), 12u);

  EXPECT_EQ(read->ticksPerBeat, c.song.timebase);
  EXPECT_EQ(read->tempos, (std::vector<std::pair<int64_t, int>>{{0, 500000}}));
  EXPECT_EQ(read->signatures, (std::vector<std::pair<int, int>>{{3, 4}}));
  EXPECT_EQ(read->names, (std::map<int, std::string>{{0, c.title}, {1, c.unitNames[0]}, {2, c.unitNames[1]}}));
  EXPECT_EQ(read->names.at(1), "lead");
  EXPECT_EQ(read->markers, (std::vector<std::pair<int64_t, std::string>>{{3 * 480, "loop start"}}));
  // Each compiled note, at key / 256 - 27 on sine.ptvoice, its velocity
  // scaled, from its clock to the end of its gate; by track, then time.
  std::vector<MidiNote> expected;
  for (const quavert_note& n : c.notes) {
    const std::map<int, int> velocity = {{64, 64}, {100, 99}, {128, 127}};
    expected.push_back({n.unit + 1, n.unit, n.key / 256 - 27, velocity.at(n.velocity), n.clock, n.clock + n.length});
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const MidiNote& a, const MidiNote& b) { return std::tie(a.track, a.start) < std::tie(b.track, b.start); });
  std::vector<MidiNote> notes = read->notes;
  std::stable_sort(notes.begin(), notes.end(),
                   [](const MidiNote& a, const MidiNote& b) { return std::tie(a.track, a.start) < std::tie(b.track, b.start); });
  EXPECT_EQ(notes, expected);
  // o4 a is MIDI note 57, as the example voices sound it.
  EXPECT_EQ(notes.front().number, 57);
  EXPECT_TRUE(read->bends.empty());
  // V90 and P20 where the unit reached them, after the defaults: read from
  // the project, through the player.
  if (!qt::PlayerBuilt()) return;
  const int64_t at = 480 + 240 + 240 + 480 + 960;  // a b8 c+8 d e2
  const Tick volume{1, at, 0, 7, 89}, pan{1, at, 0, 10, 20};
  EXPECT_NE(std::find(read->controls.begin(), read->controls.end(), volume), read->controls.end());
  EXPECT_NE(std::find(read->controls.begin(), read->controls.end(), pan), read->controls.end());
}

// Transposition and fine tuning reach the note numbers and bends.
TEST(Program, TranspositionAndFineTuningAsNotesAndBends) {
  struct Case {
    std::string mml;
    int number, bend;  // mido's bend: -8192 to 8191, 2 semitones either way
  };
  for (const Case& c : std::vector<Case>{{"o4 a", 57, 0},
                                         {"K-1 o4 a", 56, 0},
                                         {"p64 o4 a", 57, 1024},
                                         {"#finetune -64\no4 a", 57, -1024},
                                         {"p128 o4 a", 58, -2048},
                                         {"K2 p-32 o4 a", 59, -512},
                                         {"$K- K5 p64 o4 a", 57, 0}}) {
    SCOPED_TRACE(c.mml);
    qt::TempDir dir;
    qt::WriteFileBytes(dir / "sine.ptvoice", Fixture("sine.ptvoice"));
    qt::WriteFileBytes(dir / "t.mml", "#voice sine.ptvoice\n" + c.mml + "\n");
    const Ran run = Quavert(dir.Path(), "--mid t.mid t.mml");
    ASSERT_TRUE(run.ok) << run.out;
    const std::optional<MidiRead> read = ReadWithMido(dir / "t.mid");
    if (!read) GTEST_SKIP() << "no Python with mido (Debian: python3-mido)";
    ASSERT_EQ(read->notes.size(), 1u);
    EXPECT_EQ(read->notes[0].number, c.number);
    std::vector<Tick> bends;
    if (c.bend != 0) bends.push_back({1, 0, 0, -1, c.bend});
    EXPECT_EQ(read->bends, bends);
  }
}

// The pitch a note sounds at in the project, rendered by the pxtone
// library, is the pitch of its MIDI note, rendered by timidity: for pxtone
// voices the base key moves it, for samples the base key names the pitch
// they were recorded at and their tuning factor moves it.
TEST(Program, MidiSoundsAtThePitchOfTheProject) {
  if (!qt::PlayerBuilt()) GTEST_SKIP() << qt::PlayerMissing();
  if (!Has("timidity")) GTEST_SKIP() << "no timidity (Debian: timidity, with fluid-soundfont-gm)";
  struct Case {
    const char* what;
    std::string file, bytes, settings, note;
    int midi;  // the note it sounds at
  };
  const std::vector<Case> cases = {
      {"sine.ptvoice, base key 45", "v.ptvoice", Fixture("sine.ptvoice"), "", "o4 a", 57},
      {"a pxtone voice of base key 57", "v.ptvoice", SineBasedAt57(), "", "o5 c", 48},
      {"a sample at its base key", "v.ogg", Fixture("sine441_m_11k.ogg"), "#voice-options 3\n", "o5 a", 69},
      {"a sample tuned an octave up", "v.ogg", Fixture("sine441_m_11k.ogg"), "#voice-options 3\n#voice-correct 2\n",
       "o4 a", 69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qt::TempDir dir;
    qt::WriteFileBytes(dir / c.file, c.bytes);
    qt::WriteFileBytes(dir / "one.mml",
                       "#tempo 120\n#endmeasure 2\n" + c.settings + "#voice " + c.file + "\n@0 l1 q100 " + c.note + "\n");
    const Ran run = Quavert(dir.Path(), "--mid one.mid --wav project.wav one.mml");
    ASSERT_TRUE(run.ok) << run.out;
    if (const std::optional<MidiRead> read = ReadWithMido(dir / "one.mid")) {
      ASSERT_EQ(read->notes.size(), 1u);
      EXPECT_EQ(read->notes[0].number, c.midi);
      EXPECT_TRUE(read->bends.empty());
    }
    const Ran timidity = Shell("timidity -idq --force-program=73 -Ow -s 44100 -o " + Quote(dir / "midi.wav") + " " +
                               Quote(dir / "one.mid") + " 2>&1");
    ASSERT_TRUE(timidity.ok) << timidity.out;
    const Sound project = ReadWave(dir / "project.wav"), midi = ReadWave(dir / "midi.wav");
    const double heard = Pitch(project, 0.5, 0.1), played = Pitch(midi, 0.5, 0.1);
    // 441 Hz for the sample's 440: 4 cents.
    EXPECT_NEAR(Cents(heard, c.midi), 0, 10) << heard << " Hz from the project";
    EXPECT_NEAR(Cents(played, c.midi), 0, 15) << played << " Hz from the MIDI file";
    // Two measures of 4/4 at 120 BPM: both last their 4 seconds, the note
    // sounding through the first 2.
    for (const Sound* sound : {&project, &midi})
      EXPECT_NEAR(static_cast<double>(sound->samples.size()) / sound->rate, 4.0, 0.05);
    EXPECT_GT(Pitch(midi, 1.85, 0.1), 0);
  }
}

// A slurred chain is one note in the project whose key changes: in the MIDI
// file, a note for each key, one straight after the other.
TEST(Program, SlurredChainsBecomeANoteForEachKey) {
  if (!qt::PlayerBuilt()) GTEST_SKIP() << qt::PlayerMissing();
  qt::TempDir dir;
  qt::WriteFileBytes(dir / "sine.ptvoice", Fixture("sine.ptvoice"));
  qt::WriteFileBytes(dir / "slur.mml", "#voice sine.ptvoice\n@0 o4 l4 a& b& > c+ d\n");
  const Ran run = Quavert(dir.Path(), "--mid slur.mid slur.mml");
  ASSERT_TRUE(run.ok) << run.out;
  const std::optional<MidiRead> read = ReadWithMido(dir / "slur.mid");
  if (!read) GTEST_SKIP() << "no Python with mido (Debian: python3-mido)";
  // The chain sounds from 0 to the end of c+'s gate (960 + 384); d is a note of its own.
  EXPECT_EQ(read->notes, (std::vector<MidiNote>{{1, 0, 57, 99, 0, 480},
                                                {1, 0, 59, 99, 480, 960},
                                                {1, 0, 61, 99, 960, 1344},
                                                {1, 0, 62, 99, 1440, 1824}}));
}

TEST(Program, PianoRollShowsTheCompiledNotes) {
  qt::TempDir dir;
  qt::WriteFileBytes(dir / "song.mml", kSong);
  qt::WriteFileBytes(dir / "sine.ptvoice", Fixture("sine.ptvoice"));
  const Ran run = Quavert(dir.Path(), "--svg song.svg song.mml");
  ASSERT_TRUE(run.ok) << run.out;
  EXPECT_NE(run.out.find("song.svg"), std::string::npos) << run.out;
  // The roll's layout for the compiled notes, each at key / 256 - 27.
  const Compiled c = CompileIn(dir.Path(), kSong);
  SongView song;
  song.title = c.title;
  song.timebase = c.song.timebase;
  song.beats = c.song.beats;
  song.tempo = c.song.tempo;
  song.end = std::max(c.song.end_clock, c.song.last_clock);
  for (int u = 0; u < 2; ++u) song.units.push_back(Unit(u, c.unitNames[static_cast<size_t>(u)], {}));
  for (const quavert_note& n : c.notes)
    song.units[static_cast<size_t>(n.unit)].notes.push_back({n.clock, n.length, n.key / 256.0 - 27, n.velocity});
  const frontend::RollLayout l = frontend::LayoutOf(song);
  std::vector<std::pair<double, double>> points;
  for (const quavert_note& n : c.notes)
    points.push_back({l.left + (n.clock + n.length / 2.0) * l.clockWidth, l.top + (l.highest - (n.key / 256 - 27) + 0.5) * l.rowHeight});
  std::string skip;
  const std::optional<Picture> picture = Render(qt::ReadFileBytes(dir / "song.svg"), points, skip);
  if (!picture) GTEST_SKIP() << skip;
  ASSERT_EQ(picture->colours.size(), c.notes.size());
  for (size_t i = 0; i < c.notes.size(); ++i)
    EXPECT_EQ(picture->colours[i], frontend::UnitColour(static_cast<size_t>(c.notes[i].unit))) << "note " << i;
}

TEST(Program, ViewsTakeOneFile) {
  qt::TempDir dir;
  qt::WriteFileBytes(dir / "a.mml", "c");
  qt::WriteFileBytes(dir / "b.mml", "d");
  const Ran run = Quavert(dir.Path(), "--mid x.mid a.mml b.mml");
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.out, qt::Sjis(u8"--mid と --svg は MMLファイル1つにだけ使えます。") + "\n");
  EXPECT_FALSE(qt::PathExists(dir / "a.ptcop"));
  const Ran missing = Quavert(dir.Path(), "a.mml --svg");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.out, qt::Sjis(u8"オプション --svg には値が必要です。") + "\n");
  // A file that cannot be written is an error line and status 1; the project is written.
  const Ran unwritable = Quavert(dir.Path(), "--svg no/such/folder.svg a.mml");
  EXPECT_FALSE(unwritable.ok);
  EXPECT_NE(unwritable.out.find("[" + qt::Sjis(u8"エラー") + "] no/such/folder.svg " + qt::Sjis(u8"に出力できません。")),
            std::string::npos)
      << unwritable.out;
  EXPECT_TRUE(qt::PathExists(dir / "a.ptcop"));
}

// The README's picture is the program's drawing of the example song, as it
// draws it now.
TEST(Program, ExamplePictureIsTheProgramsDrawing) {
  if (!qt::PlayerBuilt()) GTEST_SKIP() << qt::PlayerMissing() << " (the picture is drawn with the player's pitches)";
  qt::TempDir dir;
  const std::string examples = std::string(QUAVERT_SOURCE_DIR) + "/examples";
  const Ran copied = Shell("cp -r " + Quote(examples + "/song.mml") + " " + Quote(examples + "/voices") + " " +
                           Quote(dir.Path()));
  ASSERT_TRUE(copied.ok) << copied.out;
  const Ran run = Quavert(dir.Path(), "--svg roll.svg song.mml");
  ASSERT_TRUE(run.ok) << run.out;
  EXPECT_TRUE(qt::ReadFileBytes(dir / "roll.svg") == qt::ReadFileBytes(std::string(QUAVERT_SOURCE_DIR) + "/docs/song-roll.svg"))
      << "docs/song-roll.svg is out of date: cd examples && ../build/bin/quavert --svg ../docs/song-roll.svg song.mml";
}

// Names in a code page 932 song are UTF-8 in both files.
TEST(Program, JapaneseNamesAreUtf8InTheViews) {
  qt::TempDir dir;
  qt::WriteFileBytes(dir / "jp.mml", qt::Sjis(u8"#title 曲の名前\n#unitname 旋律\no4 c d e\n"));
  const Ran run = Quavert(dir.Path(), "--encoding=cp932 --mid jp.mid --svg " +
                                         std::string(reinterpret_cast<const char*>(u8"曲.svg")) + " jp.mml");
  ASSERT_TRUE(run.ok) << run.out;
  // A UTF-8 file name is shown in code page 932, like every line of the program.
  EXPECT_NE(run.out.find(qt::Sjis(u8"ピアノロール 曲.svg に出力しました。")), std::string::npos) << run.out;
  const std::string svg = qt::ReadFileBytes(dir / reinterpret_cast<const char*>(u8"曲.svg"));
  EXPECT_NE(svg.find(reinterpret_cast<const char*>(u8">曲の名前</text>")), std::string::npos);
  EXPECT_NE(svg.find(reinterpret_cast<const char*>(u8">旋律</text>")), std::string::npos);
  const std::optional<MidiRead> read = ReadWithMido(dir / "jp.mid");
  if (!read) GTEST_SKIP() << "no Python with mido (Debian: python3-mido)";
  EXPECT_EQ(read->names, (std::map<int, std::string>{{0, reinterpret_cast<const char*>(u8"曲の名前")},
                                                     {1, reinterpret_cast<const char*>(u8"旋律")}}));
}

}  // namespace
