// The console program run as a process: its arguments, what it prints,
// the project it writes, its exit status and the wait for Enter.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support.h"

using namespace qt;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kPressEnter = Sjis(u8"終了するには Enter キーを決定してください。") + "\n";

std::string OpenError(const std::string& name) {
  return Sjis(u8"[エラー] ファイル ") + name + Sjis(u8" は開けません") + "\n";
}

struct Ran {
  std::string out;   // everything written to standard output
  int status = -1;   // exit status
  int waits = 0;     // times the program was seen blocked reading standard input
};

// Whether the process is blocked reading its standard input (and has read
// everything sent so far). Deterministic: the kernel reports the system call
// a sleeping process is in.
bool BlockedOnStdin(pid_t pid, int stdinRead) {
  int pending = 0;
  if (ioctl(stdinRead, FIONREAD, &pending) != 0 || pending != 0) return false;
  std::ifstream sys("/proc/" + std::to_string(pid) + "/syscall");
  std::string text;
  if (std::getline(sys, text)) return text.rfind(std::to_string(SYS_read) + " 0x0 ", 0) == 0;
  // Without that file: asleep with the input drained.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::getline(stat, text);
  const size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S';
}

// Runs quavert in folder cwd under the locale LC_ALL names. Standard input
// is a pipe, closed at once when closeStdin is set; otherwise each time the
// program blocks reading it the next answer is written, and once they are
// used up the pipe is closed.
Ran RunQuavert(const std::vector<std::string>& args, const std::string& cwd, bool closeStdin = false,
               const std::vector<std::string>& answers = {}, const std::string& locale = "C") {
  Ran r;
  const std::string program = std::string(QUAVERT_BIN_DIR) + "/quavert";
  std::vector<std::string> argStore = {program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return r;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    if (setenv("LC_ALL", locale.c_str(), 1) != 0 || chdir(cwd.c_str()) != 0 || dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  int stdinWrite = in[1];
  if (closeStdin) {
    close(stdinWrite);
    stdinWrite = -1;
  }
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  size_t answered = 0;
  auto drain = [&] {
    char chunk[4096];
    ssize_t n;
    while ((n = read(out[0], chunk, sizeof chunk)) > 0) r.out.append(chunk, static_cast<size_t>(n));
  };
  int wstatus = 0;
  for (int round = 0;; ++round) {
    drain();
    if (waitpid(pid, &wstatus, WNOHANG) == pid) break;
    if (stdinWrite >= 0 && BlockedOnStdin(pid, in[0])) {
      ++r.waits;
      if (answered < answers.size()) {
        const std::string& a = answers[answered++];
        EXPECT_EQ(write(stdinWrite, a.data(), a.size()), static_cast<ssize_t>(a.size()));
      } else {
        close(stdinWrite);
        stdinWrite = -1;
      }
    }
    if (round > 60000) {  // a program that never ends: stop it and fail
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      ADD_FAILURE() << "quavert did not end";
      break;
    }
    usleep(1000);
  }
  fcntl(out[0], F_SETFL, 0);
  drain();
  close(out[0]);
  close(in[0]);
  if (stdinWrite >= 0) close(stdinWrite);
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return r;
}

bool IsElapsedLine(const std::string& line) {
  const std::string head = Sjis(u8"コンパイルが"), tail = Sjis(u8"秒で完了しました。");
  return line.size() > head.size() + tail.size() && line.compare(0, head.size(), head) == 0 &&
         line.compare(line.size() - tail.size(), tail.size(), tail) == 0 &&
         std::regex_match(line.substr(head.size(), line.size() - head.size() - tail.size()),
                          std::regex("[0-9]+\\.[0-9]{2}"));
}

// The log lines of a program's output, checked to be the whole log (lines
// ended by CR LF, then the program's own line break) ending with the elapsed
// time; the elapsed line itself is left out.
Lines LogOf(std::string out) {
  if (out.size() < 3 || out.compare(out.size() - 3, 3, "\r\n\n") != 0) {
    ADD_FAILURE() << "output does not end with the log's CR LF and a line break: "
                  << testing::PrintToString(out);
    return {};
  }
  out.resize(out.size() - 3);
  Lines lines;
  for (size_t pos = 0;;) {
    const size_t end = out.find("\r\n", pos);
    lines.push_back(out.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end + 2;
  }
  EXPECT_TRUE(IsElapsedLine(lines.back())) << lines.back();
  lines.pop_back();
  return lines;
}

// The banner as the library writes it.
Lines Banner() {
  TempDir dir;
  QuavertSetErrorMessageOptions(0);
  QuavertCompile((dir / "a.mml").c_str(), "");
  Lines lines = LogLines();
  lines.resize(4);
  EXPECT_EQ(lines[1], "  quavert Ver.0.9.6");
  return lines;
}

Lines Plus(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Written(const std::string& name) { return name + Sjis(u8" に出力しました。"); }

const std::u8string kUsage =
    u8"[使い方]\n  quavert [-s] (MMLファイル名)\n"
    u8"  -s: エラーがある場合に、キー入力を待ちます。\n"
    u8"  -h, --help: この使い方を表示して終了します。\n"
    u8"  --version: バージョンを表示して終了します。\n"
    u8"  --encoding=auto|utf-8|cp932: MMLファイルの文字コードです (既定は auto: UTF-8 かどうかを内容で判定します)。\n"
    u8"  --log-encoding=utf-8|cp932: 表示の文字コードです (既定はロケールに従います)。\n"
    u8"  --log-format=classic|editor: classic は従来のログ、editor はエラーとヒントを標準エラーに ファイル:行:桁: の形で出します。\n"
    u8"  --lang=ja|en: editor 形式のメッセージの言語です (既定はロケールに従います)。\n"
    u8"  --strict: ヒントもエラーとして扱い、何も書き出しません。\n"
    u8"  -o FILE: プロジェクトファイルの名前です (MMLファイル1つのとき)。\n"
    u8"  --wav OUT.wav: コンパイルした曲を WAVE ファイルに書き出します (- は標準出力)。\n"
    u8"  --play: コンパイルした曲を再生します (Ctrl-C で止まります)。\n"
    u8"  --watch: 保存されるたびにコンパイルし直します (--play では再生したまま差し替えます)。\n"
    u8"  --from POS: 小節番号か 行:桁 の音符から鳴らします。\n"
    u8"  --to POS: 小節番号か 行:桁 の音符の前で止めます。\n"
    u8"  --solo UNITS: このユニットだけを鳴らします (番号か名前をカンマ区切りで)。\n"
    u8"  --mute UNITS: このユニットを鳴らしません。\n"
    u8"  --gain DB: 書き出しと再生の音量を DB デシベル変えます。\n"
    u8"  --rate N: サンプリング周波数 (既定 44100 Hz)\n"
    u8"  --mono: モノラルで書き出し、再生します。\n"
    u8"  --loops N: ループ部分を N 回演奏してからフェードアウトします。\n"
    u8"  --fade 秒: --loops のフェードアウトの長さ (既定 3 秒)\n"
    u8"  --mid OUT.mid: コンパイルした曲を MIDI ファイルに書き出します。\n"
    u8"  --svg OUT.svg: コンパイルした曲のピアノロールを SVG ファイルに書き出します。\n";

TEST(Frontend, UsageHelpAndVersion) {
  TempDir dir;
  WriteFileBytes(dir / "song.mml", "c");
  struct Case {
    Lines args;
    std::string out;
    int status;
  };
  const std::string usage = Sjis(kUsage);
  const std::string version = "quavert 0.9.6\nquavertc 0.9.6\n";
  const std::vector<Case> cases = {
      // No file to compile: the usage, as a failure.
      {{}, usage, 1},
      {{"-s"}, usage, 1},
      {{"-"}, usage, 1},
      {{"--"}, usage, 1},
      {{"--encoding=utf-8", "-s"}, usage, 1},
      // Asked for: the usage or the versions, nothing compiled, wherever the option stands.
      {{"-h"}, usage, 0},
      {{"--help"}, usage, 0},
      {{"song.mml", "--help"}, usage, 0},
      {{"-hs", "song.mml"}, usage, 0},
      {{"--version"}, version, 0},
      {{"song.mml", "--version", "--help"}, version, 0},  // the first of the two counts
      {{"--help", "--version"}, usage, 0},
      // After "--" they are file names.
      {{"--", "--help"}, OpenError("--help"), 1},
      {{"--", "-"}, OpenError("-"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Ran r = RunQuavert(c.args, dir.Path());
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.waits, 0);
    EXPECT_FALSE(PathExists(dir / "song.ptcop"));
  }
  // On a UTF-8 terminal the usage is UTF-8 like every other line; in
  // English unless Japanese is asked for.
  const Ran r = RunQuavert({"--help", "--lang=ja"}, dir.Path(), false, {}, "C.UTF-8");
  EXPECT_EQ(r.out, std::string(kUsage.begin(), kUsage.end()));
  const Ran english = RunQuavert({"--help"}, dir.Path(), false, {}, "C.UTF-8");
  EXPECT_EQ(english.out.substr(0, 45), "Usage:\n  quavert [options] FILE.mml ...\n  -s:");
  EXPECT_EQ(std::count(english.out.begin(), english.out.end(), '\n'), std::count(kUsage.begin(), kUsage.end(), u8'\n'));
  const Ran japanese = RunQuavert({"--help"}, dir.Path(), false, {}, "ja_JP.UTF-8");
  EXPECT_EQ(japanese.out, std::string(kUsage.begin(), kUsage.end()));
}

TEST(Frontend, ArgumentsAndFileErrors) {
  TempDir dir;
  WriteFileBytes(dir / "song.mml", "c");
  WriteFileBytes(dir / "-x", "c");
  const Lines compiled = Plus(Banner(), {Written("song.ptcop")});
  struct Case {
    Lines args;
    std::string out;  // exact output; empty: the log of compiling song.mml
    int status;
  };
  const std::string unknownX = Sjis(u8"オプション -x は存在しません。\n");
  const std::string badEncoding =
      Sjis(u8"オプション --encoding に \"latin1\" は指定できません (auto|utf-8|cp932)。\n");
  const std::vector<Case> cases = {
      {{"-x", "song.mml"}, unknownX, 1},
      {{"song.mml", "-x"}, unknownX, 1},  // nothing compiled before the options are all read
      {{"-S", "song.mml"}, Sjis(u8"オプション -S は存在しません。\n"), 1},
      {{"-xs", "song.mml"}, unknownX, 1},
      {{"-x"}, unknownX, 1},
      {{"--bogus", "song.mml"}, Sjis(u8"オプション --bogus は存在しません。\n"), 1},
      {{"--bogus=1", "song.mml"}, Sjis(u8"オプション --bogus は存在しません。\n"), 1},
      {{"--help=1"}, Sjis(u8"オプション --help は値を取りません。\n"), 1},
      {{"song.mml", "--encoding"}, Sjis(u8"オプション --encoding には値が必要です。\n"), 1},
      {{"--encoding=latin1", "song.mml"}, badEncoding, 1},
      {{"--encoding", "latin1", "song.mml"}, badEncoding, 1},
      {{"--encoding=", "song.mml"},
       Sjis(u8"オプション --encoding に \"\" は指定できません (auto|utf-8|cp932)。\n"), 1},
      {{"--log-encoding=auto", "song.mml"},
       Sjis(u8"オプション --log-encoding に \"auto\" は指定できません (utf-8|cp932)。\n"), 1},
      {{""}, OpenError(""), 1},
      {{"missing.mml"}, OpenError("missing.mml"), 1},
      {{"-s", "missing.mml"}, OpenError("missing.mml"), 1},  // no wait: nothing was compiled
      {{"."}, OpenError("."), 1},                             // a folder
      {{"song.mml"}, "", 0},
      {{"-", "song.mml"}, "", 0},
      {{"-s", "song.mml"}, "", 0},
      {{"song.mml", "-s"}, "", 0},
      {{"-sx", "song.mml"}, "", 0},  // only the letter after "-" counts
      {{"--encoding", "utf-8", "song.mml"}, "", 0},
      {{"song.mml", "--encoding=CP932", "--log-encoding", "cp932"}, "", 0},
      {{"--", "song.mml"}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Ran r = RunQuavert(c.args, dir.Path());
    if (c.out.empty())
      EXPECT_EQ(LogOf(r.out), compiled);
    else
      EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.waits, 0);
    EXPECT_EQ(PathExists(dir / "song.ptcop"), c.status == 0);  // nothing compiled on a failure
    fs::remove(dir / "song.ptcop");
  }
  // A file whose name starts with "-" is compiled after "--".
  const Ran r = RunQuavert({"--", "-x"}, dir.Path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(LogOf(r.out), Plus(Banner(), {Written("-x.ptcop")}));
  EXPECT_TRUE(PathExists(dir / "-x.ptcop"));
}

TEST(Frontend, SeveralFilesInTurn) {
  TempDir dir;
  WriteFileBytes(dir / "a.mml", "c");
  WriteFileBytes(dir / "b.mml", "!\n]");
  WriteFileBytes(dir / "c.mml", "d");
  fs::create_directory(dir / "c.ptcop");  // in the way: a save error
  const Lines a = Plus(Banner(), {Written("a.ptcop")});
  const Lines b = Plus(Banner(), {Sjis(u8"[ヒント] \"!\" を解釈できません。 (1行目)"),
                                  Sjis(u8"[エラー] 繰り返しネストがもうありません。 (2行目)")});
  const Lines c = Plus(Banner(), {"c.ptcop" + Sjis(u8" に出力できません。")});
  // Each output is a log, then the program's line break.
  const auto logs = [](const std::string& out) {
    std::vector<Lines> result;
    for (size_t pos = 0; pos < out.size();) {
      const size_t end = out.find("\r\n\n", pos);
      if (end == std::string::npos) {
        ADD_FAILURE() << "not a log: " << testing::PrintToString(out.substr(pos));
        break;
      }
      result.push_back(LogOf(out.substr(pos, end + 3 - pos)));
      pos = end + 3;
    }
    return result;
  };

  Ran r = RunQuavert({"a.mml", "b.mml"}, dir.Path());
  EXPECT_EQ(r.status, 1);  // the worst of 0 and 1
  EXPECT_EQ(logs(r.out), (std::vector<Lines>{a, b}));
  EXPECT_TRUE(PathExists(dir / "a.ptcop"));
  EXPECT_FALSE(PathExists(dir / "b.ptcop"));
  fs::remove(dir / "a.ptcop");

  r = RunQuavert({"b.mml", "c.mml", "a.mml"}, dir.Path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(logs(r.out), (std::vector<Lines>{b, c, a}));
  EXPECT_TRUE(PathExists(dir / "a.ptcop"));

  // A missing file is reported in its turn, and the others are compiled.
  r = RunQuavert({"missing.mml", "a.mml"}, dir.Path());
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.out.compare(0, OpenError("missing.mml").size(), OpenError("missing.mml")), 0);
  EXPECT_EQ(logs(r.out.substr(OpenError("missing.mml").size())), std::vector<Lines>{a});

  // With -s the program waits once, after the last file.
  r = RunQuavert({"b.mml", "-s", "a.mml"}, dir.Path(), false, {"\n"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.waits, 1);
  ASSERT_GT(r.out.size(), kPressEnter.size());
  EXPECT_EQ(r.out.substr(r.out.size() - kPressEnter.size()), kPressEnter);
  EXPECT_EQ(logs(r.out.substr(0, r.out.size() - kPressEnter.size())), (std::vector<Lines>{b, a}));
}

TEST(Frontend, WaitsForALineOnlyAfterAFailedCompileWithS) {
  TempDir dir;
  WriteFileBytes(dir / "bad.mml", "!\n]");
  const std::string log = Sjis(u8"[ヒント] \"!\" を解釈できません。 (1行目)");
  const Lines failed = Plus(Banner(), {log, Sjis(u8"[エラー] 繰り返しネストがもうありません。 (2行目)")});

  // The program reads a whole line: a partial line keeps it waiting.
  Ran r = RunQuavert({"-s", "bad.mml"}, dir.Path(), false, {"abc", "\n"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.waits, 2);
  ASSERT_GT(r.out.size(), kPressEnter.size());
  EXPECT_EQ(r.out.substr(r.out.size() - kPressEnter.size()), kPressEnter);
  EXPECT_EQ(LogOf(r.out.substr(0, r.out.size() - kPressEnter.size())), failed);

  // A closed input ends the wait at once.
  r = RunQuavert({"-s", "bad.mml"}, dir.Path(), true);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(r.out.size() - kPressEnter.size()), kPressEnter);

  // Without "-s" a failed compile does not wait.
  for (const Lines& args : {Lines{"bad.mml"}, Lines{"-", "bad.mml"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    r = RunQuavert(args, dir.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.waits, 0);
    EXPECT_EQ(LogOf(r.out), failed);
  }
  EXPECT_FALSE(PathExists(dir / "bad.ptcop"));
}

TEST(Frontend, ExitStatusOfASaveError) {
  TempDir dir;
  WriteFileBytes(dir / "song.mml", "c");
  fs::create_directory(dir / "song.ptcop");  // in the way of the project file
  const Ran r = RunQuavert({"-s", "song.mml"}, dir.Path(), false, {"\n"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.waits, 1);
  EXPECT_EQ(LogOf(r.out.substr(0, r.out.size() - kPressEnter.size())),
            Plus(Banner(), {"song.ptcop" + Sjis(u8" に出力できません。")}));
}

TEST(Frontend, LineEndsOfTheFileDoNotMatter) {
  // Each source is the same text once its lines are re-joined with CR LF.
  const std::vector<std::string> sources = {
      "c d\r\n#title abc\r\n", "c d\n#title abc", "c d\n#title abc\n", "c d\r#title abc\r",
      "c d\r#title abc",       "c d\n#title abc\n" + std::string(1, '\0') + "]]] e",
  };
  const Lines expected = Plus(Banner(), {"title=abc", Written("song.ptcop")});
  std::string first;
  for (const std::string& source : sources) {
    SCOPED_TRACE(testing::PrintToString(source));
    TempDir dir;
    WriteFileBytes(dir / "song.mml", source);
    const Ran r = RunQuavert({"song.mml"}, dir.Path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(LogOf(r.out), expected);
    const std::string file = ReadFileBytes(dir / "song.ptcop");
    if (first.empty()) first = file;
    EXPECT_EQ(file, first);
  }
  EXPECT_EQ(first, Compile("c d\r\n#title abc\r\n").file);
  // An empty file is the empty source.
  TempDir dir;
  WriteFileBytes(dir / "empty.mml", "");
  EXPECT_EQ(RunQuavert({"empty.mml"}, dir.Path()).status, 0);
  EXPECT_EQ(ReadFileBytes(dir / "empty.ptcop"), Compile("").file);
}

TEST(Frontend, EachLineEndStartsOneLine) {
  // CR LF, LF and CR each end one line, empty lines included; the hints
  // name the lines their "!" stands on.
  TempDir dir;
  WriteFileBytes(dir / "lines.mml", "!\n\n!\r\r\n!\r!\n\r\n\n!");
  const Ran r = RunQuavert({"lines.mml"}, dir.Path());
  EXPECT_EQ(r.status, 0);
  Lines expected = Banner();
  for (const int line : {1, 3, 5, 6, 9}) expected.push_back(HintLine("\"!\" " + Sjis(u8"を解釈できません。"), line));
  expected.push_back(Written("lines.ptcop"));
  EXPECT_EQ(LogOf(r.out), expected);
}

TEST(Frontend, ALargeSourceIsReadWhole) {
  // Larger than any one read, with lines of every ending: the project is the
  // one the library makes of the text re-joined with CR LF. Long lines leave
  // the text room to be joined where it was read; lines of a byte or two
  // make it grow by half, into a new string.
  const std::pair<std::string, int> bodies[] = {{"c8 d16 e+ f4^8 r", 20000}, {"c", 100000}};
  for (const auto& [body, lines] : bodies) {
    SCOPED_TRACE(body);
    std::string source, joined;
    const char* const ends[] = {"\n", "\r\n", "\r"};
    for (int i = 0; i < lines; ++i) {
      const std::string line = i % 7 == 0 ? "" : body;
      source += line + ends[i % 3];
      joined += line + "\r\n";
    }
    ASSERT_GT(source.size(), 150000u);
    TempDir dir;
    WriteFileBytes(dir / "big.mml", source);
    const Ran r = RunQuavert({"big.mml"}, dir.Path());
    EXPECT_EQ(r.status, 0);
    const std::string file = ReadFileBytes(dir / "big.ptcop");
    EXPECT_GT(file.size(), 500000u);
    EXPECT_EQ(file, Compile(joined).file);
  }
}

std::string Str(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(Frontend, OutputNames) {
  const std::string hyo = "\x95\x5C";  // 表 in code page 932: its second byte is a backslash
  struct Case {
    std::string file;     // the source's name, on disk and on the command line
    std::string written;  // the project's name in the log (code page 932)
    std::string onDisk;   // the project's name on disk
  };
  const Case cases[] = {
      // Names in UTF-8, as this system writes them.
      {Str(u8"あ.mml"), Sjis(u8"あ.ptcop"), Str(u8"あ.ptcop")},
      {Str(u8"曲.mml"), Sjis(u8"曲.ptcop"), Str(u8"曲.ptcop")},
      {Str(u8"表.mml"), hyo + ".ptcop", Str(u8"表.ptcop")},
      {Str(u8"ﾋﾟｱﾉ.txt"), Sjis(u8"ﾋﾟｱﾉ.ptcop"), Str(u8"ﾋﾟｱﾉ.ptcop")},  // half-width kana
      {Str(u8"曲集/歌.mml"), Sjis(u8"曲集/歌.ptcop"), Str(u8"曲集/歌.ptcop")},
      // Names in code page 932, as unpacked without conversion: the project
      // is named in the same bytes, cut by code page 932 characters.
      {hyo + ".mml", hyo + ".ptcop", hyo + ".ptcop"},
      {hyo, hyo + ".ptcop", hyo + ".ptcop"},
      {"a" + hyo + ".b.mml", "a" + hyo + ".b.ptcop", "a" + hyo + ".b.ptcop"},
      // ASCII names, as they always were.
      {"dir.x/song", "dir.x/song.ptcop", "dir.x/song.ptcop"},
      {"dir.x/song.mml", "dir.x/song.ptcop", "dir.x/song.ptcop"},
      {"song.txt", "song.ptcop", "song.ptcop"},
      {".mml", ".mml.ptcop", ".mml.ptcop"},  // a point that starts a name is no extension
      {"dir.x/.mml", "dir.x/.mml.ptcop", "dir.x/.mml.ptcop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    fs::create_directory(dir / "dir.x");
    fs::create_directory(dir / Str(u8"曲集"));
    WriteFileBytes(dir / c.file, "c");
    const Ran r = RunQuavert({c.file}, dir.Path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(LogOf(r.out), Plus(Banner(), {Written(c.written)}));
    EXPECT_TRUE(PathExists(dir / c.onDisk));
    // Nothing else was written.
    size_t entries = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.Path())) entries += e.is_regular_file();
    EXPECT_EQ(entries, 2u);
  }

  // A project that exists under its code page 932 name is replaced there.
  TempDir dir;
  WriteFileBytes(dir / (hyo + ".mml"), "c");
  WriteFileBytes(dir / (hyo + ".ptcop"), "old");
  EXPECT_EQ(RunQuavert({hyo + ".mml"}, dir.Path()).status, 0);
  EXPECT_EQ(ReadFileBytes(dir / (hyo + ".ptcop")), Compile("c\r\n").file);
  EXPECT_FALSE(PathExists(dir / Str(u8"表.ptcop")));
}

TEST(Frontend, FileNamesThatCodePage932CannotHold) {
  // Names are the system's bytes: one that code page 932 cannot hold is
  // written all the same, and shown in the terminal's encoding where it can be.
  TempDir dir;
  const std::string name = Str(u8"café.mml");
  WriteFileBytes(dir / name, "c");
  const Ran utf8 = RunQuavert({"--log-format=classic", name, "--encoding=utf-8"}, dir.Path(), false, {}, "C.UTF-8");
  EXPECT_EQ(utf8.status, 0);
  EXPECT_NE(utf8.out.find(Str(u8"café.ptcop に出力しました。\n")), std::string::npos) << utf8.out;
  EXPECT_TRUE(PathExists(dir / Str(u8"café.ptcop")));
  fs::remove(dir / Str(u8"café.ptcop"));
  // Under C the é stays as its bytes in the code page 932 line.
  const Ran plain = RunQuavert({name}, dir.Path());
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(LogOf(plain.out), Plus(Banner(), {Written(Str(u8"café.ptcop"))}));
  EXPECT_TRUE(PathExists(dir / Str(u8"café.ptcop")));
  // A name that is no UTF-8 is taken as code page 932, whatever the text is.
  const std::string raw = "\x82\xA0.mml";
  WriteFileBytes(dir / raw, "c");
  const Ran forced = RunQuavert({"--encoding=utf-8", raw}, dir.Path());
  EXPECT_EQ(forced.status, 0);
  EXPECT_EQ(LogOf(forced.out), Plus(Banner(), {Written("\x82\xA0.ptcop")}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 4);  // the two sources, their projects
  EXPECT_TRUE(PathExists(dir / "\x82\xA0.ptcop"));
}

// The project's title: the name chunk, and the comment that keeps a long one whole.
struct Titles {
  std::string name, comment;
};
Titles TitlesOf(const std::string& file) {
  const Project p = ParseProject(file);
  const Chunk* name = p.Find("textNAME");
  const Chunk* comment = p.Find("textCOMM");
  return {name ? name->body : "", comment ? comment->body : ""};
}

TEST(Frontend, SourceEncodings) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::u8string song = u8"#title 曲のタイトル\n// 〜 ～ − ① ｶﾅ\nc d e\n";  // the wave dash in both forms
  const std::string songCp932 = Sjis(u8"#title 曲のタイトル\r\n// 〜 ～ − ① ｶﾅ\r\nc d e\r\n");
  struct Case {
    std::string name;
    std::string source;    // the file's bytes
    Lines options;
    std::string compiled;  // the code page 932 text it compiles as; "" for an error
    std::string error = "";  // the error line
    bool utf8 = false;       // compiled is UTF-8 text, compiled as such
  };
  const std::vector<Case> cases = {
      {"UTF-8", Str(song), {}, songCp932},
      {"UTF-8 with a byte order mark", bom + Str(song), {}, songCp932},
      {"UTF-8 forced", Str(song), {"--encoding=utf-8"}, songCp932},
      {"code page 932", Sjis(song), {}, songCp932},
      {"code page 932 forced", Sjis(song), {"--encoding=cp932"}, songCp932},
      {"ASCII", "#title Demo\nc", {}, "#title Demo\r\nc\r\n"},
      {"ASCII with a byte order mark", bom + "#title Demo", {}, "#title Demo\r\n"},
      {"half-width kana", Str(u8"#title ﾋﾟｱﾉ\n"), {}, Sjis(u8"#title ﾋﾟｱﾉ\r\n")},
      {"half-width kana in code page 932", "#title \xCB\xDF\xB1\xC9", {}, "#title \xCB\xDF\xB1\xC9\r\n"},
      // Taken as code page 932 when told so: the UTF-8 bytes reach the library as they are.
      {"UTF-8 read as code page 932", Str(u8"#title 曲\n"), {"--encoding", "cp932"}, Str(u8"#title 曲\r\n")},
      // A byte order mark says UTF-8, whatever follows.
      {"byte order mark before code page 932", bom + Sjis(u8"c\n#title 曲"), {}, "",
       Sjis(u8"[エラー] バイト \\x8B はUTF-8として正しくありません。 (2行目)")},
      {"code page 932 forced to UTF-8", Sjis(u8"c\r\nd\r\n#title 曲"), {"--encoding=utf-8"}, "",
       Sjis(u8"[エラー] バイト \\x8B はUTF-8として正しくありません。 (3行目)")},
      // Characters code page 932 lacks: the text is compiled as UTF-8, where
      // the compiler takes them in comments and gives a hint elsewhere.
      {"UTF-8 with a character code page 932 lacks", Str(u8"c\n#title 曲\r\n#comment café\n"), {},
       Str(u8"c\r\n#title 曲\r\n#comment café\r\n"), "", true},
      {"UTF-8 with one past the basic plane", Str(u8"c\rd\r\n\n/* 🎵 */"), {}, Str(u8"c\r\nd\r\n\r\n/* 🎵 */\r\n"), "",
       true},
      {"the first of several", Str(u8"é\nà"), {}, Str(u8"é\r\nà\r\n"), "", true},
      // A NUL ends the text: what follows it is not read.
      {"UTF-8 after a NUL", Str(u8"#title 曲\n") + std::string(1, '\0') + Str(u8"é"), {}, Sjis(u8"#title 曲\r\n")},
      // Not UTF-8, so code page 932: bytes that are neither reach the compiler as they are.
      {"neither", "#title a\xFF\xE9", {}, "#title a\xFF\xE9\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFileBytes(dir / "song.mml", c.source);
    Lines args = c.options;
    args.push_back("song.mml");
    const Ran r = RunQuavert(args, dir.Path());
    if (c.compiled.empty()) {
      EXPECT_EQ(r.out, c.error + "\n");
      EXPECT_EQ(r.status, 1);
      EXPECT_FALSE(PathExists(dir / "song.ptcop"));
      continue;
    }
    EXPECT_EQ(r.status, 0);
    if (!c.utf8) {
      EXPECT_EQ(Hex(ReadFileBytes(dir / "song.ptcop")), Hex(Compile(c.compiled).file));
      continue;
    }
    quavert_options options{};
    options.encoding = QUAVERT_UTF8;
    quavert_result* result = quavert_compile(c.compiled.data(), c.compiled.size(), &options);
    size_t size = 0;
    const unsigned char* project = quavert_result_project(result, &size);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(Hex(ReadFileBytes(dir / "song.ptcop")), Hex(std::string(reinterpret_cast<const char*>(project), size)));
    quavert_result_free(result);
  }
}

TEST(Frontend, TitleBytesAreCodePage932) {
  struct Case {
    std::u8string title;
    std::string name, comment;  // the name chunk, the comment chunk
  };
  const std::vector<Case> cases = {
      {u8"ﾋﾟｱﾉ", "\xCB\xDF\xB1\xC9", ""},
      // 16 bytes in code page 932 (24 in UTF-8): whole.
      {u8"あいうえおかきく", Sjis(u8"あいうえおかきく"), ""},
      // 18 bytes: cut on a whole character, points after it; the comment keeps it whole.
      {u8"あいうえおかきくけ", Sjis(u8"あいうえおかき") + "..", Sjis(u8"あいうえおかきくけ") + "\r\n"},
      {u8"aあいうえおかきく", Sjis(u8"aあいうえおか") + "...", Sjis(u8"aあいうえおかきく") + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.title));
    TempDir dir;
    WriteFileBytes(dir / "song.mml", Str(u8"#title ") + Str(c.title) + "\nc");
    ASSERT_EQ(RunQuavert({"song.mml"}, dir.Path()).status, 0);
    const Titles t = TitlesOf(ReadFileBytes(dir / "song.ptcop"));
    EXPECT_EQ(Hex(t.name), Hex(c.name));
    EXPECT_EQ(Hex(t.comment), Hex(c.comment));
  }
}

TEST(Frontend, LogOnTheTerminal) {
  TempDir dir;
  // An echo in Japanese, a hint on a byte that is no code page 932, an error.
  WriteFileBytes(dir / "song.mml", Sjis(u8"#title 曲\r\n") + "\x82\r\n]");
  const std::vector<std::string> cp932Lines = {Sjis(u8"title=曲"), Sjis(u8"[ヒント] \"") + "\x82" + Sjis(u8"\" を解釈できません。 (2行目)"),
                                               Sjis(u8"[エラー] 繰り返しネストがもうありません。 (3行目)")};
  const std::string utf8 = Str(u8"title=曲\n[ヒント] \"\\x82\" を解釈できません。 (2行目)\n"
                               u8"[エラー] 繰り返しネストがもうありません。 (3行目)\n");
  // Under C the log is today's bytes, CR LF and all; so it is when asked for.
  for (const auto& [locale, options] :
       {std::pair<std::string, Lines>{"C", {}}, {"C.UTF-8", {"--log-encoding=cp932", "--log-format=classic"}}}) {
    SCOPED_TRACE(locale);
    Lines args = options;
    args.push_back("song.mml");
    const Ran r = RunQuavert(args, dir.Path(), false, {}, locale);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LogOf(r.out), Plus(Banner(), cp932Lines));
  }
  // On a UTF-8 terminal, or when asked for, UTF-8 with LF.
  for (const auto& [locale, options] :
       {std::pair<std::string, Lines>{"C.UTF-8", {"--log-format=classic"}}, {"C", {"--log-encoding=UTF-8"}}}) {
    SCOPED_TRACE(locale);
    Lines args = options;
    args.push_back("song.mml");
    const Ran r = RunQuavert(args, dir.Path(), false, {}, locale);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    std::string banner;
    for (const std::string& line : Banner()) banner += line + "\n";
    ASSERT_EQ(r.out.compare(0, banner.size() + utf8.size(), banner + utf8), 0) << r.out;
    const std::string rest = r.out.substr(banner.size() + utf8.size());
    EXPECT_TRUE(std::regex_match(rest, std::regex(Str(u8"コンパイルが[0-9]+\\.[0-9]{2}秒で完了しました。\n\n"))))
        << rest;
  }
  // The program's own lines take the same way.
  EXPECT_EQ(RunQuavert({"--log-format=classic", "-x"}, dir.Path(), false, {}, "C.UTF-8").out,
            Str(u8"オプション -x は存在しません。\n"));
  EXPECT_EQ(RunQuavert({"--log-format=classic", "missing.mml"}, dir.Path(), false, {}, "C.UTF-8").out,
            Str(u8"[エラー] ファイル missing.mml は開けません\n"));
  const Ran waited = RunQuavert({"--log-format=classic", "-s", "song.mml"}, dir.Path(), true, {}, "C.UTF-8");
  const std::string press = Str(u8"終了するには Enter キーを決定してください。\n");
  ASSERT_GT(waited.out.size(), press.size());
  EXPECT_EQ(waited.out.substr(waited.out.size() - press.size()), press);
}

// A small voice file the writer embeds as it is, told apart by its tag.
std::string Voice(const std::string& tag) { return "PTVOICE-" + Le32(20060111) + tag; }

std::vector<std::string> EmbeddedVoices(const std::string& file) {
  std::vector<std::string> voices;
  for (const Chunk& c : ParseProject(file).chunks)
    if (c.tag == "matePTV ") voices.push_back(c.body.substr(12));
  return voices;
}

std::vector<std::string> VoiceNames(const std::string& file) {
  std::vector<std::string> names;
  for (const Chunk& c : ParseProject(file).chunks)
    if (c.tag == "assiWOIC") names.push_back(c.body.substr(4));  // after the voice number
  return names;
}

TEST(Frontend, TheExampleCompilesFromTheFolderAboveIt) {
  TempDir dir;
  fs::copy(std::string(QUAVERT_TEST_FIXTURES) + "/../../examples", dir / "examples", fs::copy_options::recursive);
  const Ran above = RunQuavert({"examples/song.mml"}, dir.Path());
  EXPECT_EQ(above.status, 0) << above.out;
  const std::string fromAbove = ReadFileBytes(dir / "examples/song.ptcop");
  fs::remove(dir / "examples/song.ptcop");
  const Ran inside = RunQuavert({"song.mml"}, dir / "examples");
  EXPECT_EQ(inside.status, 0);
  EXPECT_EQ(ReadFileBytes(dir / "examples/song.ptcop"), fromAbove);
  EXPECT_EQ(EmbeddedVoices(fromAbove).size(), 2u);  // the two pxtone voices; the rest are noises and Ogg
}

TEST(Frontend, VoicesWithJapaneseNames) {
  // A song in a folder, its voices beside it: one named in UTF-8, one in
  // code page 932 as unpacked without conversion. A UTF-8 source names its
  // voices as the system does; a code page 932 one finds either.
  TempDir dir;
  const std::string folder = Str(u8"歌");
  fs::create_directory(dir / folder);
  WriteFileBytes(dir / (folder + Str(u8"/ピアノ.ptvoice")), Voice("piano"));
  WriteFileBytes(dir / (folder + "/" + Sjis(u8"オルガン.ptvoice")), Voice("organ"));
  const struct {
    std::string source;
    Lines voices;
    Lines names;
  } cases[] = {
      {Str(u8"#title 曲\n#voice ピアノ.ptvoice\n@0 c\n"), {Voice("piano")}, {NameField(Sjis(u8"ピアノ"))}},
      {Sjis(u8"#title 曲\n#voice ピアノ.ptvoice\n#voice オルガン.ptvoice\n@0 c @1 d\n"),
       {Voice("piano"), Voice("organ")},
       {NameField(Sjis(u8"ピアノ")), NameField(Sjis(u8"オルガン"))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voices.size());
    WriteFileBytes(dir / (folder + Str(u8"/曲.mml")), c.source);
    const Ran r = RunQuavert({"--log-format=classic", folder + Str(u8"/曲.mml")}, dir.Path(), false, {}, "C.UTF-8");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(Str(u8"歌/曲.ptcop に出力しました。\n")), std::string::npos) << r.out;
    const std::string file = ReadFileBytes(dir / (folder + Str(u8"/曲.ptcop")));
    EXPECT_EQ(EmbeddedVoices(file), c.voices);
    // The voices' names in the project are code page 932.
    EXPECT_EQ(VoiceNames(file), c.names);
  }
}

TEST(Frontend, PrintsALongLogWhole) {
  TempDir dir;
  WriteFileBytes(dir / "long.mml", std::string(200, '!'));
  const Ran r = RunQuavert({"long.mml"}, dir.Path());
  EXPECT_EQ(r.status, 0);
  EXPECT_GT(r.out.size(), 4000u);
  const Lines expected =
      Plus(Plus(Banner(), Lines(200, Sjis(u8"[ヒント] \"!\" を解釈できません。 (1行目)"))), {Written("long.ptcop")});
  EXPECT_EQ(LogOf(r.out), expected);
}

}  // namespace

TEST(Frontend, ALargeSongWithoutASecondThreadIsTheSame) {
  // A large song is read and encoded on two threads where it can be. Where
  // no thread can be started (here: a stack limit too large for any thread's
  // stack to be mapped), it is made on one, into the same file.
  std::string mml = "#title threads\n";
  for (int u = 0; u < 50; ++u) {
    mml += "U" + std::to_string(u) + " o4 l16\n";
    for (int line = 0; line < 64; ++line) mml += "c d e f g a b > c < r c+ d- e8 f16. g%30 a^ b&c |\n";
  }
  ASSERT_GT(mml.size(), 128u * 1024);  // and some 40000 notes, enough for both
  const auto compile = [&](const std::string& folder, bool threads) {
    WriteFileBytes(folder + "/song.mml", mml);
    const pid_t pid = fork();
    if (pid == 0) {
      const rlimit huge{rlim_t{1} << 42, rlim_t{1} << 42};
      const int devNull = open("/dev/null", O_WRONLY);
      if ((!threads && setrlimit(RLIMIT_STACK, &huge) != 0) || chdir(folder.c_str()) != 0 || devNull < 0 ||
          dup2(devNull, 1) < 0)
        _exit(126);
      const std::string program = std::string(QUAVERT_BIN_DIR) + "/quavert";
      execl(program.c_str(), program.c_str(), "song.mml", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "threads " << threads << ", status " << status;
    return ReadFileBytes(folder + "/song.ptcop");
  };
  TempDir two;
  TempDir one;
  const std::string withThreads = compile(two.Path(), true);
  EXPECT_FALSE(withThreads.empty());
  EXPECT_EQ(compile(one.Path(), false), withThreads);
}
