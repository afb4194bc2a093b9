// The console program's --wav and --play: the WAVE file it writes, the lines
// it prints, its option errors, and playing through SDL's disk driver, whose
// samples must equal the WAVE render's. Skipped where the player is not built.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support.h"
#if QUAVERT_HAS_PLAYER
#include "render.h"
#include "wave.h"
#endif

using namespace qt;

namespace {

namespace fs = std::filesystem;
using Env = std::vector<std::pair<std::string, std::string>>;

struct Ran {
  std::string out;
  int status = -1;
};

// In the child process: the environment and folder, then quavert itself.
// The C locale keeps what it prints in code page 932, as the tests expect it.
[[noreturn]] void ExecQuavert(const std::vector<std::string>& args, const std::string& cwd, const Env& env) {
  setenv("LC_ALL", "C", 1);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  if (chdir(cwd.c_str()) != 0) _exit(126);
  const std::string program = std::string(QUAVERT_BIN_DIR) + "/quavert";
  std::vector<std::string> store = {program};
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Reads the program's output from fd until it closes it, then waits for it.
// Once the output holds `playing` (Ctrl-C is taken from then on),
// interrupt() is called a little later, once.
Ran Collect(pid_t pid, int fd, const std::string& playing, const std::function<void()>& interrupt) {
  Ran r;
  int after = -1;  // milliseconds since the progress line
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) > 0) {
      char chunk[4096];
      const ssize_t n = read(fd, chunk, sizeof chunk);
      if (n <= 0) break;
      r.out.append(chunk, static_cast<size_t>(n));
    }
    if (after < 0 && interrupt && r.out.find(playing) != std::string::npos) after = 0;
    if (after >= 0 && (after += 20) == 300) interrupt();
  }
  close(fd);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

const std::string kPlaying = Sjis(u8"再生中");

// Runs quavert in cwd with extra environment variables; standard input is
// closed, and what it writes to the standard error is taken with its
// output. With interruptAt set it gets SIGINT once it printed that text.
Ran RunQuavert(const std::vector<std::string>& args, const std::string& cwd, const Env& env = {},
               const std::string& interruptAt = "") {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    if (dup2(devNull, 0) < 0 || dup2(out[1], 1) < 0 || dup2(out[1], 2) < 0) _exit(126);
    ExecQuavert(args, cwd, env);
  }
  close(out[1]);
  std::function<void()> stop;
  if (!interruptAt.empty()) stop = [pid] { kill(pid, SIGINT); };
  return Collect(pid, out[0], interruptAt, stop);
}

#if QUAVERT_HAS_PLAYER
// Runs quavert on a terminal of its own (a pseudo-terminal); with ctrlC set,
// Ctrl-C is typed on it once it plays.
Ran RunOnTerminal(const std::vector<std::string>& args, const std::string& cwd, const Env& env,
                  bool ctrlC = false) {
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return {};
  if (pid == 0) ExecQuavert(args, cwd, env);
  std::function<void()> type;
  if (ctrlC) type = [terminal] { EXPECT_EQ(write(terminal, "\x03", 1), 1); };
  // The program has ended when reading its terminal fails.
  return Collect(pid, terminal, kPlaying, type);
}
#endif

// The program's lines after the compile log (which ends with its CR LF and
// a line break).
std::vector<std::string> LinesAfterLog(const std::string& out) {
  const size_t end = out.rfind("\r\n\n");
  std::vector<std::string> lines;
  size_t pos = end == std::string::npos ? 0 : end + 3;
  while (pos < out.size()) {
    const size_t next = out.find('\n', pos);
    lines.push_back(out.substr(pos, next - pos));
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  return lines;
}

std::string Error(const std::u8string& text) { return Sjis(u8"[エラー] " + text); }

const std::string kFixtures = QUAVERT_TEST_FIXTURES;

// A folder holding a song over the fixture sine voice.
struct SongFolder {
  TempDir dir;
  explicit SongFolder(const std::string& body, bool withVoice = true) {
    fs::copy_file(kFixtures + "/sine.ptvoice", dir / "sine.ptvoice");
    WriteFileBytes(dir / "song.mml", (withVoice ? "#voice sine.ptvoice\n" : "") + body);
  }
  std::string operator/(const std::string& name) const { return dir / name; }
};

const std::string kTwoSeconds = "#tempo 120\nU0 @0 o4 v90 l1 a\n";  // one measure of 4 at 120

class Listen : public testing::Test {
 protected:
  void SetUp() override {
    if (!PlayerBuilt()) GTEST_SKIP() << PlayerMissing();
  }
};

#if QUAVERT_HAS_PLAYER

struct Wave {
  std::string header;
  std::vector<int16_t> samples;
};

Wave ReadWave(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  Wave w;
  if (bytes.size() < 44) return w;
  w.header = bytes.substr(0, 44);
  w.samples.resize((bytes.size() - 44) / 2);
  std::copy(bytes.begin() + 44, bytes.begin() + 44 + static_cast<std::ptrdiff_t>(w.samples.size() * 2),
            reinterpret_cast<char*>(w.samples.data()));
  return w;
}

std::string Peak(const std::vector<int16_t>& samples) {
  int32_t peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int32_t>(s)));
  if (peak == 0) return "-inf";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 20 * std::log10(peak / 32768.0));
  return text;
}

TEST_F(Listen, WaveFileOfTheSong) {
  const struct {
    std::vector<std::string> options;
    int channels;
    int32_t rate;
  } cases[] = {
      {{}, 2, 44100},
      {{"--mono"}, 1, 44100},
      {{"--rate", "22050"}, 2, 22050},
      {{"--rate=8000", "--mono"}, 1, 8000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    SongFolder song(kTwoSeconds);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--wav", "out.wav", "song.mml"});
    const Ran r = RunQuavert(args, song.dir.Path());
    ASSERT_EQ(r.status, 0) << r.out;
    const Wave w = ReadWave(song / "out.wav");
    // Two seconds, as the library counts them at this rate.
    const uint32_t frames = static_cast<uint32_t>(
        player::Renderer(ReadFileBytes(song / "song.ptcop"), {c.rate, c.channels}).TotalFrames());
    EXPECT_NEAR(frames, 2 * c.rate, 1);
    EXPECT_EQ(w.header, player::WaveHeader({c.rate, c.channels}, frames));
    // The header spelled out once, for stereo at 44100 Hz.
    if (c.options.empty()) {
      EXPECT_EQ(Hex(w.header), Hex("RIFF" + Le32(44 - 8 + 352800) + "WAVEfmt " + Le32(16) + Le16(1) + Le16(2) +
                                   Le32(44100) + Le32(176400) + Le16(4) + Le16(16) + "data" + Le32(352800)));
    }
    ASSERT_EQ(w.samples.size(), frames * static_cast<size_t>(c.channels));
    // What the library renders from the written project.
    EXPECT_EQ(w.samples, player::RenderAll(ReadFileBytes(song / "song.ptcop"), {c.rate, c.channels}));
    EXPECT_EQ(LinesAfterLog(r.out),
              (std::vector<std::string>{"out.wav" + Sjis(u8" に出力しました。"),
                                        Sjis(u8"長さ 0:02.00、ピーク ") + Peak(w.samples) + " dBFS"}));
    EXPECT_NE(Peak(w.samples), "-inf");
    // Nothing but the source, the voice, the project and the WAVE file.
    EXPECT_EQ(std::distance(fs::directory_iterator(song.dir.Path()), fs::directory_iterator()), 4);
  }
}

TEST_F(Listen, ProjectOfANameInUtf8IsFound) {
  // The library cuts the code page 932 form of the name; the program finds
  // the project under the name on disk, in UTF-8.
  const std::pair<std::string, std::string> names[] = {
      {"曲.mml", "曲.ptcop"}, {"歌.v2.mml", "歌.v2.ptcop"}, {"表", "表.ptcop"}, {".mml", ".mml.ptcop"}};
  for (const auto& [source, project] : names) {
    SCOPED_TRACE(source);
    SongFolder song(kTwoSeconds);
    fs::rename(song / "song.mml", song / source);
    const Ran r = RunQuavert({"--wav", "out.wav", source}, song.dir.Path());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(PathExists(song / project));
    EXPECT_EQ(ReadWave(song / "out.wav").samples, player::RenderAll(ReadFileBytes(song / project), {44100, 2}));
  }
}

// The names of the song, its project and the WAVE file are printed in the
// terminal's encoding: UTF-8 under a UTF-8 locale, code page 932 under C;
// a name that code page 932 cannot hold is written all the same, and shown
// whole on a UTF-8 terminal.
TEST_F(Listen, NamesPrintedInTheTerminalsEncoding) {
  struct Case {
    std::string locale;
    std::string wave;
    std::u8string line;  // the last line, its name in the locale's encoding
  };
  const Case cases[] = {
      {"C.UTF-8", "春の歌.wav", u8"春の歌.wav に出力しました。"},
      {"C.UTF-8", "無い/春の歌.wav", u8"[エラー] 無い/春の歌.wav に出力できません。"},
      {"C", "春の歌.wav", u8"春の歌.wav に出力しました。"},
      {"C.UTF-8", "café.wav", u8"café.wav に出力しました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale + " " + c.wave);
    SongFolder song(kTwoSeconds);
    fs::rename(song / "song.mml", song / "春の歌.mml");
    const Ran r = RunQuavert({"--log-format=classic", "--wav", c.wave, "春の歌.mml"}, song.dir.Path(),
                             {{"LC_ALL", c.locale}});
    const bool utf8 = c.locale != "C";
    const auto shown = [&](const std::u8string& text) {
      return utf8 ? std::string(text.begin(), text.end()) : Sjis(text);
    };
    const std::string line = shown(c.line) + "\n";
    EXPECT_NE(r.out.find(shown(u8"春の歌.ptcop に出力しました。")), std::string::npos) << r.out;
    if (c.line.find(u8"エラー") == std::u8string::npos) {
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(PathExists(song / c.wave));
      EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
    } else {
      EXPECT_EQ(r.status, 1);
      ASSERT_GE(r.out.size(), line.size());
      EXPECT_EQ(r.out.substr(r.out.size() - line.size()), line) << r.out;
    }
  }
}

TEST_F(Listen, LoopsAndFade) {
  SongFolder song("#loopstart 1\n#tempo 120\nU0 @0 o4 r1 a1\n");
  const Ran r = RunQuavert({"--loops", "3", "--fade", "0.5", "--wav", "out.wav", "song.mml"}, song.dir.Path());
  ASSERT_EQ(r.status, 0) << r.out;
  // Four seconds, the two-second loop twice again, and the fade in steps of 256.
  const size_t frames = 4 * 44100 + 2 * 2 * 44100 + (22050 >> 8 << 8);
  EXPECT_EQ(ReadWave(song / "out.wav").samples.size(), frames * 2);
  EXPECT_EQ(LinesAfterLog(r.out).at(1).substr(0, Sjis(u8"長さ 0:08.50").size()), Sjis(u8"長さ 0:08.50"));
}

TEST_F(Listen, SilenceAndClippingHints) {
  // No voice: silence, and the hint.
  SongFolder silent("c d e", false);
  Ran r = RunQuavert({"--wav", "out.wav", "song.mml"}, silent.dir.Path());
  ASSERT_EQ(r.status, 0) << r.out;
  const Wave quiet = ReadWave(silent / "out.wav");
  EXPECT_FALSE(quiet.samples.empty());
  EXPECT_TRUE(std::all_of(quiet.samples.begin(), quiet.samples.end(), [](int16_t s) { return s == 0; }));
  EXPECT_EQ(LinesAfterLog(r.out), (std::vector<std::string>{Sjis(u8"[ヒント] 曲に #voice がないため、無音になります。"),
                                                            "out.wav" + Sjis(u8" に出力しました。"),
                                                            Sjis(u8"長さ 0:02.00、ピーク -inf dBFS")}));

  // Four loud units on one note from the second beat: the mix clips there.
  std::string loud = "#tempo 120\n";
  for (const char* unit : {"U0", "U1", "U2", "U3"}) loud.append(unit).append(" @0 V128 v128 o4 r4 a2.\n");
  SongFolder clipping(loud);
  r = RunQuavert({"--wav", "out.wav", "song.mml"}, clipping.dir.Path());
  ASSERT_EQ(r.status, 0) << r.out;
  const Wave w = ReadWave(clipping / "out.wav");
  size_t first = 0;
  while (first < w.samples.size() && std::abs(static_cast<int32_t>(w.samples[first])) < 32767) ++first;
  ASSERT_LT(first, w.samples.size());
  const int64_t centis = (static_cast<int64_t>(first / 2) * 100 + 22050) / 44100;
  EXPECT_EQ(centis / 100, 0);  // within the second beat
  EXPECT_GE(centis, 50);
  char at[16];
  std::snprintf(at, sizeof at, "0:00.%02d", static_cast<int>(centis));
  EXPECT_EQ(LinesAfterLog(r.out),
            (std::vector<std::string>{"out.wav" + Sjis(u8" に出力しました。"),
                                      Sjis(u8"長さ 0:02.00、ピーク -0.0 dBFS"),
                                      Sjis(u8"[ヒント] ") + at + Sjis(u8" から音が割れています。V か v を下げてください。")}));
}

TEST_F(Listen, OptionErrors) {
  const struct {
    std::vector<std::string> args;
    std::u8string line;
  } cases[] = {
      {{"--wav"}, u8"オプション --wav には値が必要です。"},
      {{"song.mml", "--wav"}, u8"オプション --wav には値が必要です。"},
      {{"--wav=", "song.mml"}, u8"オプション --wav には値が必要です。"},
      {{"--rate", "7999", "--wav", "o.wav", "song.mml"}, u8"オプション --rate には 8000 から 192000 までの整数を指定してください。"},
      {{"--rate=44.1k", "--play", "song.mml"}, u8"オプション --rate には 8000 から 192000 までの整数を指定してください。"},
      {{"--loops", "0", "--play", "song.mml"}, u8"オプション --loops には 1 から 100 までの整数を指定してください。"},
      {{"--loops", "101", "song.mml"}, u8"オプション --loops には 1 から 100 までの整数を指定してください。"},
      {{"--fade", "-1", "song.mml"}, u8"オプション --fade には 0 から 60 までの秒数を指定してください。"},
      {{"--fade", "nan", "song.mml"}, u8"オプション --fade には 0 から 60 までの秒数を指定してください。"},
      {{"--fade=60.5", "song.mml"}, u8"オプション --fade には 0 から 60 までの秒数を指定してください。"},
      {{"--wav", "o.wav", "song.mml", "song.mml"}, u8"--wav と --play は MMLファイル1つにだけ使えます。"},
      {{"song.mml", "--play", "other.mml"}, u8"--wav と --play は MMLファイル1つにだけ使えます。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    SongFolder song(kTwoSeconds);
    const Ran r = RunQuavert(c.args, song.dir.Path());
    EXPECT_EQ(r.out, Sjis(c.line) + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(PathExists(song / "song.ptcop"));  // nothing compiled
  }
}

TEST_F(Listen, OutputThatCannotBeWritten) {
  SongFolder song(kTwoSeconds);
  fs::create_directory(song / "taken.wav");  // in the way of the file
  for (const std::string name : {"missing/out.wav", "taken.wav"}) {
    SCOPED_TRACE(name);
    const Ran r = RunQuavert({"--wav", name, "song.mml"}, song.dir.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LinesAfterLog(r.out), std::vector<std::string>{Error(u8"") + name + Sjis(u8" に出力できません。")});
    EXPECT_TRUE(PathExists(song / "song.ptcop"));  // the compile itself went well
  }
  EXPECT_TRUE(fs::is_directory(song / "taken.wav"));
  // No temporary is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(song.dir.Path()), fs::directory_iterator()), 4);
  // A failed compile renders nothing.
  WriteFileBytes(song / "bad.mml", "]");
  EXPECT_EQ(RunQuavert({"--wav", "bad.wav", "bad.mml"}, song.dir.Path()).status, 1);
  EXPECT_FALSE(PathExists(song / "bad.wav"));
}

// SDL's disk driver writes what it would play to a file, in real time as a
// sound card would take it (without its delay it would run dry between the
// blocks the program sends, and write silence there).
Env DiskAudio(const std::string& file) { return {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", file}}; }

TEST_F(Listen, PlayGivesTheSamplesOfTheWaveRender) {
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono);
    SongFolder song(kTwoSeconds);
    std::vector<std::string> args = {"--wav", "out.wav", "song.mml"};
    if (mono) args.insert(args.begin(), "--mono");
    ASSERT_EQ(RunQuavert(args, song.dir.Path()).status, 0);
    args.insert(args.begin(), "--play");
    args.erase(std::find(args.begin(), args.end(), "--wav"), std::find(args.begin(), args.end(), "song.mml"));
    const Ran r = RunQuavert(args, song.dir.Path(), DiskAudio(song / "played.raw"));
    ASSERT_EQ(r.status, 0) << r.out;
    // The output plays silence while the device waits to be started and
    // after the song: the song's samples whole in between.
    const std::string wave = ReadFileBytes(song / "out.wav").substr(44);
    const std::string played = ReadFileBytes(song / "played.raw");
    const size_t sound = wave.find_first_not_of('\0'), start = played.find_first_not_of('\0');
    ASSERT_NE(sound, std::string::npos);
    ASSERT_GE(start, sound);
    const size_t at = start - sound;
    EXPECT_EQ(at % (mono ? 2 : 4), 0u);
    ASSERT_GE(played.size(), at + wave.size());
    EXPECT_TRUE(played.compare(at, wave.size(), wave) == 0);
    EXPECT_EQ(played.find_first_not_of('\0', at + wave.size()), std::string::npos);
    // On a pipe: plain progress lines, the last at the end, then the summary.
    const std::vector<std::string> lines = LinesAfterLog(r.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], Sjis(u8"再生中 0:02 / 0:02"));
    EXPECT_EQ(lines.back().substr(0, Sjis(u8"長さ 0:02.00").size()), Sjis(u8"長さ 0:02.00"));
    EXPECT_EQ(r.out.find('\r', r.out.rfind("\r\n\n") + 3), std::string::npos);
  }
}

TEST_F(Listen, PlayErrorsAndInterruption) {
  SongFolder song("#tempo 120\nU0 @0 o4 l1 a a a a a\n");  // ten seconds
  // No output that opens: one line of the program's own, with SDL's reason,
  // and nothing of what the sound systems say themselves (ALSA, asked for a
  // device it does not know, writes its own lines to the standard error).
  const Env noOutput[] = {
      {{"SDL_AUDIODRIVER", "no-such-driver"}},
      {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "quavert-no-such-device"}},
      {{"SDL_AUDIODRIVER", "dsp"}, {"AUDIODEV", song / "no-such-dsp"}},
      {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", song / "missing/played.raw"}},
  };
  const std::string head = Error(u8"再生できる音声出力がありません (");
  const std::string tail = Sjis(u8")。--wav で WAVE ファイルに書き出せます。");
  Ran r;
  for (const Env& env : noOutput) {
    SCOPED_TRACE(env[0].second);
    r = RunQuavert({"--play", "song.mml"}, song.dir.Path(), env);
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> lines = LinesAfterLog(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    ASSERT_GT(lines[0].size(), head.size() + tail.size());  // SDL's reason between them
    EXPECT_EQ(lines[0].substr(0, head.size()), head);
    EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail);
  }

  // Ctrl-C while playing in real time: stops at once, with its own line.
  r = RunQuavert({"--play", "song.mml"}, song.dir.Path(), DiskAudio(song / "played.raw"), kPlaying);
  EXPECT_EQ(r.status, 130);
  ASSERT_FALSE(LinesAfterLog(r.out).empty());
  EXPECT_EQ(LinesAfterLog(r.out).back(), Sjis(u8"再生を中止しました。"));
  EXPECT_LT(ReadFileBytes(song / "played.raw").size(), 5u * 44100 * 4);

  // Ctrl-C while writing the WAVE file of a long song leaves no file.
  SongFolder slow("#tempo 30\nU0 @0 o4 l1 [100 a ]\n");  // 800 seconds
  r = RunQuavert({"--wav", "out.wav", "song.mml"}, slow.dir.Path(), {}, "\r\n\n");  // after the log
  EXPECT_EQ(r.status, 130);
  EXPECT_EQ(LinesAfterLog(r.out), std::vector<std::string>{Sjis(u8"書き出しを中止しました。")});
  EXPECT_FALSE(PathExists(slow / "out.wav"));
  EXPECT_EQ(std::distance(fs::directory_iterator(slow.dir.Path()), fs::directory_iterator()), 3);
}

// On a terminal the progress line is rewritten in place, with the measure
// and beat and the source lines of the notes sounding, and Ctrl-C ends it
// with a line break before its own line.
TEST_F(Listen, ProgressInPlaceOnATerminal) {
  SongFolder song(kTwoSeconds);
  Ran r = RunOnTerminal({"--play", "song.mml"}, song.dir.Path(), DiskAudio(song / "played.raw"));
  EXPECT_EQ(r.status, 0);
  // After the note: the fourth beat, no note sounding.
  const std::string last = std::string("\r").append(Sjis(u8"再生中 0:02 / 0:02  1小節 4拍")).append("\x1b[K\r\n");
  const size_t end = r.out.find(last);
  ASSERT_NE(end, std::string::npos) << testing::PrintToString(r.out);
  // The song's one note, on line 3, sounds from the first beat.
  EXPECT_NE(r.out.find(std::string("\r").append(Sjis(u8"再生中 0:00 / 0:02  1小節 1拍  3行")).append("\x1b[K")),
            std::string::npos);
  for (const std::u8string beat : {u8"1小節 2拍  3行", u8"1小節 3拍  3行"})
    EXPECT_NE(r.out.find(Sjis(beat)), std::string::npos) << Sjis(beat);
  EXPECT_EQ(r.out.substr(end + last.size(), Sjis(u8"長さ 0:02.00").size()), Sjis(u8"長さ 0:02.00"));

  SongFolder longer("#tempo 120\nU0 @0 o4 l1 a a a a a\n");  // ten seconds
  r = RunOnTerminal({"--play", "song.mml"}, longer.dir.Path(), DiskAudio(longer / "played.raw"), true);
  EXPECT_EQ(r.status, 130);
  const std::string stopped = std::string("\x1b[K\r\n").append(Sjis(u8"再生を中止しました。")).append("\r\n");
  ASSERT_GE(r.out.size(), stopped.size());
  EXPECT_EQ(r.out.substr(r.out.size() - stopped.size()), stopped) << testing::PrintToString(r.out);
}

// The pitch of the first channel of interleaved samples between two
// seconds, from its rising zero crossings: the fixture voice is a sine.
double Pitch(const std::vector<int16_t>& samples, int channels, double from, double to, int32_t rate = 44100) {
  const size_t first = static_cast<size_t>(from * rate), last = static_cast<size_t>(to * rate);
  int crossings = 0;
  for (size_t i = first + 1; i < last && i * channels < samples.size(); ++i)
    crossings += samples[(i - 1) * channels] < 0 && samples[i * channels] >= 0;
  return crossings / (to - from);
}

// The frequency of a note number on the fixture voice: o4 a (84) is 220 Hz.
double Hz(int note) { return 220.0 * std::pow(2.0, (note - 84) / 12.0); }

// A measure of one second each (tempo 240), six notes of distinct pitches.
const std::string kScale = "#tempo 240\n#unitname low\n#unitname high\nU0 @0 o4 l1 c d e f g a\n";
constexpr int kScaleNotes[] = {75, 77, 79, 80, 82, 84};  // o4 c d e f g a

TEST_F(Listen, RangeFromAndToByMeasureAndPlace) {
  // Line 5 holds the notes; column 17 is the e of the third measure, 21 the g.
  const struct {
    std::vector<std::string> options;
    int first, count;  // the first measure heard, and how many
  } cases[] = {
      {{}, 0, 6},
      {{"--from", "3"}, 2, 4},
      {{"--from=5:17"}, 2, 4},
      {{"--from=5:16"}, 2, 4},  // between two notes: the next one
      {{"--to", "3"}, 0, 2},
      {{"--to=5:21"}, 0, 4},
      {{"--from", "2", "--to", "5:21"}, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    SongFolder song(kScale);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--wav", "out.wav", "song.mml"});
    const Ran r = RunQuavert(args, song.dir.Path());
    ASSERT_EQ(r.status, 0) << r.out;
    const Wave w = ReadWave(song / "out.wav");
    EXPECT_NEAR(static_cast<double>(w.samples.size()) / 2, c.count * 44100.0, 2);
    for (int m = 0; m < c.count; ++m)
      EXPECT_NEAR(Pitch(w.samples, 2, m + 0.1, m + 0.6), Hz(kScaleNotes[c.first + m]), 3) << "measure " << m;
  }
}

// Loops go back to the song's loop start, kept inside the range.
TEST_F(Listen, LoopsInsideTheRange) {
  SongFolder song("#loopstart 1\n" + kScale);  // the loop from the second measure on
  const struct {
    std::vector<std::string> options;
    std::vector<int> measures;  // the scale's notes heard, by their place in it
  } cases[] = {
      {{"--to", "5"}, {0, 1, 2, 3, 1, 2, 3}},
      {{"--from", "3", "--to", "5"}, {2, 3, 2, 3}},  // the loop start before the range: from its start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--loops", "2", "--fade", "0", "--wav", "out.wav", "song.mml"});
    const Ran r = RunQuavert(args, song.dir.Path());
    ASSERT_EQ(r.status, 0) << r.out;
    const Wave w = ReadWave(song / "out.wav");
    EXPECT_NEAR(static_cast<double>(w.samples.size()) / 2, c.measures.size() * 44100.0, 2);
    for (size_t m = 0; m < c.measures.size(); ++m)
      EXPECT_NEAR(Pitch(w.samples, 2, m + 0.1, m + 0.6), Hz(kScaleNotes[c.measures[m]]), 3) << "measure " << m;
  }
}

TEST_F(Listen, SoloAndMuteByNumberAndName) {
  SongFolder song("#tempo 240\n#unitname low\n#unitname high\nU0 @0 o4 l1 a\nU1 @0 o6 l1 a\n");
  const struct {
    std::vector<std::string> options;
    double pitch;  // 0: silence
  } cases[] = {
      {{"--solo", "0"}, 220}, {{"--solo=high"}, 880}, {{"--mute", "low"}, 880},
      {{"--mute=1"}, 220},    {{"--mute", "low,1"}, 0}, {{"--solo", "0,high", "--mute", "0"}, 880},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--wav", "out.wav", "song.mml"});
    const Ran r = RunQuavert(args, song.dir.Path());
    ASSERT_EQ(r.status, 0) << r.out;
    const Wave w = ReadWave(song / "out.wav");
    EXPECT_EQ(w.samples.size(), 2u * 44100);
    if (c.pitch == 0) {
      EXPECT_EQ(Peak(w.samples), "-inf");
    } else {
      EXPECT_NEAR(Pitch(w.samples, 2, 0.1, 0.6), c.pitch, 3);
    }
  }
  // A unit the song lacks: an error, nothing rendered.
  const Ran r = RunQuavert({"--solo", "bass", "--wav", "out2.wav", "song.mml"}, song.dir.Path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(LinesAfterLog(r.out), std::vector<std::string>{Error(u8"ユニット bass はありません。")});
  EXPECT_FALSE(PathExists(song / "out2.wav"));
}

TEST_F(Listen, GainAndTheWaveOnStandardOutput) {
  SongFolder song(kTwoSeconds);
  ASSERT_EQ(RunQuavert({"--wav", "out.wav", "song.mml"}, song.dir.Path()).status, 0);
  const Wave plain = ReadWave(song / "out.wav");
  // --gain -6.02: half the level; the WAVE file on standard output whole,
  // the program's lines on standard error.
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDWR);
    if (dup2(devNull, 0) < 0 || dup2(out[1], 1) < 0 || dup2(devNull, 2) < 0) _exit(126);
    ExecQuavert({"--gain", "-6.0206", "--wav", "-", "song.mml"}, song.dir.Path(), {});
  }
  close(out[1]);
  const Ran r = Collect(pid, out[0], "", nullptr);
  ASSERT_EQ(r.status, 0);
  ASSERT_GE(r.out.size(), 44u);
  EXPECT_EQ(r.out.substr(0, 44), plain.header);
  ASSERT_EQ(r.out.size() - 44, plain.samples.size() * 2);
  for (size_t i = 0; i < plain.samples.size(); i += 997) {
    int16_t half;
    std::memcpy(&half, r.out.data() + 44 + 2 * i, 2);
    EXPECT_NEAR(half, plain.samples[i] / 2.0, 2) << i;
  }
}

// Runs quavert --play --watch on a terminal of its own; each time its output
// shows the next trigger text, the next step is taken. Ctrl-C ends it after
// the last step once the song has ended.
Ran WatchOnTerminal(const std::string& cwd, const Env& env,
                    const std::vector<std::pair<std::string, std::function<void()>>>& steps) {
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return {};
  if (pid == 0) ExecQuavert({"--play", "--watch", "song.mml"}, cwd, env);
  Ran r;
  size_t step = 0, seen = 0;
  for (int waited = 0; waited < 30000; waited += 10) {
    pollfd p{terminal, POLLIN, 0};
    if (poll(&p, 1, 10) > 0) {
      char chunk[4096];
      const ssize_t n = read(terminal, chunk, sizeof chunk);
      if (n <= 0) break;
      r.out.append(chunk, static_cast<size_t>(n));
    }
    if (step < steps.size()) {
      const size_t at = r.out.find(steps[step].first, seen);
      if (at != std::string::npos) {
        seen = at + steps[step].first.size();
        steps[step++].second();
        if (step == steps.size()) {
          EXPECT_EQ(write(terminal, "\x03", 1), 1);
        }
      }
    }
  }
  kill(pid, SIGKILL);
  close(terminal);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Saves as editors do: a new file renamed over the old one.
void Save(const std::string& path, const std::string& text) {
  WriteFileBytes(path + ".new", text);
  fs::rename(path + ".new", path);
}

TEST_F(Listen, WatchHandsTheSongToTheNewVersionWhereItPlays) {
  SongFolder song(kScale);
  const std::string higher = "#voice sine.ptvoice\n#tempo 240\nU0 @0 o5 l1 c d e f g a\n";
  const std::string broken = higher + "]\n";
  bool stopped = false;
  Env env = DiskAudio(song / "played.raw");
  env.emplace_back("LC_ALL", "C.UTF-8");  // the editor form, in English
  const Ran r = WatchOnTerminal(
      song.dir.Path(), env,
      {{"measure 2 beat 3", [&] { Save(song / "song.mml", higher); }},
       {"The new version plays on", [] {}},
       {"measure 4 beat 2", [&] { Save(song / "song.mml", broken); }},
       {"The version before plays on.", [] {}},
       {"The song has ended", [&] { stopped = true; }}});
  ASSERT_TRUE(stopped) << testing::PrintToString(r.out);
  EXPECT_EQ(r.status, 130);
  // The error in the editor's form, on the terminal.
  EXPECT_NE(r.out.find("song.mml:4:1: error: \"]\" closes no repeat"), std::string::npos) << r.out;
  // What was heard: the measures before the save as written, those after it
  // an octave higher, each at its own place in the song; at most the
  // measure of the swap holds both.
  const std::string raw = ReadFileBytes(song / "played.raw");
  std::vector<int16_t> played(raw.size() / 2);
  std::memcpy(played.data(), raw.data(), played.size() * 2);
  size_t start = 0;
  while (start < played.size() && played[start] == 0) ++start;
  ASSERT_LT(start, played.size());
  const double at = static_cast<double>(start / 2) / 44100;
  int swapped = -1;
  for (int m = 0; m < 6; ++m) {
    const double pitch = Pitch(played, 2, at + m + 0.1, at + m + 0.7);
    SCOPED_TRACE(m);
    if (std::abs(pitch - Hz(kScaleNotes[m])) < 3) {
      EXPECT_LT(swapped, 0) << "as written after the new version took over";
    } else if (std::abs(pitch - 2 * Hz(kScaleNotes[m])) < 5) {
      if (swapped < 0) swapped = m;
    } else {
      EXPECT_EQ(swapped, -1) << "pitch " << pitch << ": neither version of this measure";
      swapped = m;  // the measure of the swap: part of each
    }
  }
  EXPECT_GE(swapped, 1);  // not from the start
  EXPECT_LE(swapped, 3);
  // The song ended once, its last note's sound (80 % of the sixth measure)
  // 5.8 seconds after it began: not heard again from the start, and the
  // swaps lost or added no more than an output buffer (1024 frames).
  size_t end = played.size();
  while (end > 0 && played[end - 1] == 0) --end;
  EXPECT_NEAR(static_cast<double>(end / 2 - start / 2) / 44100, 5.8, 1024.0 / 44100);
}

#else

// Without the player the listening options are an error that says why,
// once the song is compiled.
TEST(ListenWithoutPlayer, OptionsSayWhy) {
  SongFolder song(kTwoSeconds);
  for (const std::string option : {"--wav", "--play"}) {
    SCOPED_TRACE(option);
    std::vector<std::string> args = {option, "song.mml"};
    if (option == "--wav") args.insert(args.begin() + 1, "out.wav");
    const Ran r = RunQuavert(args, song.dir.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LinesAfterLog(r.out),
              std::vector<std::string>{Error(u8"このビルドには再生機能がありません: ") + QUAVERT_PLAYER_MISSING});
    EXPECT_TRUE(PathExists(song / "song.ptcop"));
    EXPECT_FALSE(PathExists(song / "out.wav"));
  }
}

#endif

// Every run that only compiles starts without the sound libraries: they are
// opened when a song is heard. The loader lists what the program needs at
// start and exits.
TEST(Startup, LoadsNoSoundLibraries) {
  TempDir dir;
  const Ran r = RunQuavert({}, dir.Path(), {{"LD_TRACE_LOADED_OBJECTS", "1"}});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("libquavertc"), std::string::npos) << r.out;
  for (const std::string library : {"vorbis", "libogg", "SDL"})
    EXPECT_EQ(r.out.find(library), std::string::npos) << library << " in\n" << r.out;
}

}  // namespace
