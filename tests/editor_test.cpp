// The console program's messages as an editor reads them: errors and hints
// on standard error as FILE:LINE:COLUMN:, in English or Japanese as the
// locale or --lang says, the rest on standard output; the classic log under
// C or when asked for; --strict, -o and the WAVE file on standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support.h"

using namespace qt;

namespace {

namespace fs = std::filesystem;

struct Ran {
  std::string out, err;
  int status = -1;
};

std::string Str(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// Runs quavert in cwd under LC_ALL=locale, standard input closed.
Ran RunQuavert(const std::vector<std::string>& args, const std::string& cwd, const std::string& locale) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    if (dup2(devNull, 0) < 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    setenv("LC_ALL", locale.c_str(), 1);
    const std::string program = std::string(QUAVERT_BIN_DIR) + "/quavert";
    std::vector<std::string> store = {program};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Ran r;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&r.out, &r.err};
  for (int open = 2; open > 0;) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[65536];
      const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        into[i]->append(chunk, static_cast<size_t>(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

bool HasLocale(const char* name) {
  const locale_t l = newlocale(LC_ALL_MASK, name, nullptr);
  if (l == nullptr) return false;
  freelocale(l);
  return true;
}

// Standard output cut into lines at LF, CR LF kept as CR at the line's end.
std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < out.size();) {
    size_t end = out.find('\n', pos);
    if (end == std::string::npos) end = out.size();
    lines.push_back(out.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

const std::vector<std::string> kBanner = {"================================", "  quavert Ver.0.9.6",
                                          "  MML to pxtone Collage compiler", "================================"};

// A hint on line 2, an error on line 3.
const std::string kSong = Str(u8"#title 曲\nc !\n d ]\n");
const std::string kEnglish = Str(u8"song.mml:2:3: hint: \"!\" means nothing here: remove it or fix its command.\n"
                                 u8"song.mml:3:4: error: \"]\" closes no repeat: add its \"[\" or remove it.\n");
const std::string kJapanese = Str(u8"song.mml:2:3: hint: \"!\" を解釈できません。\n"
                                  u8"song.mml:3:4: error: 繰り返しネストがもうありません。\n");

TEST(Editor, MessagesByLocale) {
  struct Case {
    std::string locale;
    std::vector<std::string> options;
    std::string err;           // standard error whole
    std::vector<std::string> out;  // standard output after the banner, without the time
    std::string time;          // how the elapsed-time line starts
  };
  const std::string classicTime = Sjis(u8"コンパイルが");
  const std::vector<Case> cases = {
      // English where the locale names no Japanese; Japanese where it does,
      // or where asked for.
      {"C.UTF-8", {}, kEnglish, {Str(u8"title=曲")}, "Compiled in "},
      {"C.UTF-8", {"--lang=ja"}, kJapanese, {Str(u8"title=曲")}, Str(u8"コンパイルが")},
      {"ja_JP.UTF-8", {}, kJapanese, {Str(u8"title=曲")}, Str(u8"コンパイルが")},
      {"ja_JP.UTF-8", {"--lang", "en"}, kEnglish, {Str(u8"title=曲")}, "Compiled in "},
      {"C", {"--log-format=editor"}, kEnglish, {Sjis(u8"title=曲")}, "Compiled in "},
      // Under C, or when asked for, the classic log whole on standard output.
      {"C", {}, "",
       {Sjis(u8"title=曲\r"), Sjis(u8"[ヒント] \"!\" を解釈できません。 (2行目)\r"),
        Sjis(u8"[エラー] 繰り返しネストがもうありません。 (3行目)\r")},
       classicTime},
      {"ja_JP.UTF-8", {"--log-format=classic"}, "",
       {Str(u8"title=曲"), Str(u8"[ヒント] \"!\" を解釈できません。 (2行目)"), Str(u8"[エラー] 繰り返しネストがもうありません。 (3行目)")},
       Str(u8"コンパイルが")},
  };
  std::string missing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale + " " + testing::PrintToString(c.options));
    if (!HasLocale(c.locale.c_str())) {
      missing = c.locale;
      continue;
    }
    TempDir dir;
    WriteFileBytes(dir / "song.mml", kSong);
    std::vector<std::string> args = c.options;
    args.push_back("song.mml");
    const Ran r = RunQuavert(args, dir.Path(), c.locale);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    std::vector<std::string> lines = Lines(r.out);
    const bool classic = c.err.empty();
    const bool crlf = classic && c.locale == "C";
    // The classic log ends with a line break of its own and the program's.
    if (classic) {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), "");
      lines.pop_back();
    }
    ASSERT_EQ(lines.size(), kBanner.size() + c.out.size() + 1) << r.out;
    for (size_t i = 0; i < kBanner.size(); ++i) EXPECT_EQ(lines[i], kBanner[i] + (crlf ? "\r" : ""));
    for (size_t i = 0; i < c.out.size(); ++i) EXPECT_EQ(lines[kBanner.size() + i], c.out[i]);
    EXPECT_EQ(lines.back().substr(0, c.time.size()), c.time);
    EXPECT_FALSE(PathExists(dir / "song.ptcop"));
  }
  // The other locales were tested all the same.
  if (!missing.empty())
    GTEST_SKIP() << "the locale " << missing << " is not installed (localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 makes it)";
}

// Hints alone: the project is written, unless --strict makes them errors.
TEST(Editor, StrictRefusesHints) {
  TempDir dir;
  WriteFileBytes(dir / "song.mml", "c !\n");
  Ran r = RunQuavert({"song.mml"}, dir.Path(), "C.UTF-8");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "song.mml:1:3: hint: \"!\" means nothing here: remove it or fix its command.\n");
  EXPECT_TRUE(PathExists(dir / "song.ptcop"));
  fs::remove(dir / "song.ptcop");
  r = RunQuavert({"--strict", "song.mml"}, dir.Path(), "C.UTF-8");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "song.mml:1:3: error: \"!\" means nothing here: remove it or fix its command.\n"
                   "song.mml: error: Not written, for the hints (--strict).\n");
  EXPECT_EQ(r.out.find("Wrote"), std::string::npos);
  EXPECT_FALSE(PathExists(dir / "song.ptcop"));
  // The classic form: the log, then the error line.
  r = RunQuavert({"--strict", "song.mml"}, dir.Path(), "C");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(Sjis(u8"[ヒント] \"!\" を解釈できません。 (1行目)\r\n")), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - Sjis(u8"[エラー] ヒントがあるため、出力しません (--strict)。\n").size()),
            Sjis(u8"[エラー] ヒントがあるため、出力しません (--strict)。\n"));
  EXPECT_FALSE(PathExists(dir / "song.ptcop"));
  // A song without hints is written.
  WriteFileBytes(dir / "clean.mml", "c\n");
  EXPECT_EQ(RunQuavert({"--strict", "clean.mml"}, dir.Path(), "C").status, 0);
  EXPECT_TRUE(PathExists(dir / "clean.ptcop"));
}

TEST(Editor, OutputNamed) {
  TempDir dir;
  fs::create_directory(dir / "out");
  WriteFileBytes(dir / "song.mml", "c\n");
  Ran r = RunQuavert({"-o", "out/other.ptcop", "song.mml"}, dir.Path(), "C");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("out/other.ptcop" + Sjis(u8" に出力しました。")), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir / "out/other.ptcop"), Compile("c\r\n").file);
  EXPECT_FALSE(PathExists(dir / "song.ptcop"));
  // One source only.
  WriteFileBytes(dir / "b.mml", "d\n");
  r = RunQuavert({"-o", "x.ptcop", "song.mml", "b.mml"}, dir.Path(), "C");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Sjis(u8"-o は MMLファイル1つにだけ使えます。\n"));
  EXPECT_FALSE(PathExists(dir / "x.ptcop"));
  r = RunQuavert({"song.mml", "-o"}, dir.Path(), "C");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, Sjis(u8"オプション -o には値が必要です。\n"));
}

TEST(Editor, OptionErrorsInEnglish) {
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"--from", "0", "song.mml"}, "Option --from takes a measure number or LINE:COLUMN.\n"},
      {{"--to=3:", "song.mml"}, "Option --to takes a measure number or LINE:COLUMN.\n"},
      {{"--solo", ",", "song.mml"}, "Option --solo takes unit numbers or names, comma separated.\n"},
      {{"--gain", "21", "song.mml"}, "Option --gain takes a number from -60 to 20.\n"},
      {{"--lang=fr", "song.mml"}, "Option --lang does not take \"fr\" (ja|en).\n"},
      {{"--watch", "a.mml", "b.mml"}, "--watch takes one MML file only.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Ran r = RunQuavert(c.args, dir.Path(), "C.UTF-8");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.line);
  }
}

// The program's own errors about a file take the same form.
TEST(Editor, ErrorsOfTheProgramAboutAFile) {
  TempDir dir;
  WriteFileBytes(dir / "song.mml", "\xEF\xBB\xBF" + Sjis(u8"c\n e 曲"));  // a byte order mark, then no UTF-8
  Ran r = RunQuavert({"song.mml"}, dir.Path(), "C.UTF-8");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "song.mml:2:4: error: Byte \\x8B is not UTF-8.\n");
  EXPECT_EQ(r.out, "");
  r = RunQuavert({"--lang=ja", Str(u8"café.mml")}, dir.Path(), "C.UTF-8");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, Str(u8"café.mml: error: ファイルを開けません。\n"));
  r = RunQuavert({"song.mml"}, dir.Path(), "C");
  EXPECT_EQ(r.out, Sjis(u8"[エラー] バイト \\x8B はUTF-8として正しくありません。 (2行目)\n"));
  EXPECT_EQ(r.err, "");
}

// --watch without --play: each save of the song, or of a voice it names,
// compiles it again and writes the project; Ctrl-C ends it.
TEST(Editor, WatchCompilesOnEverySave) {
  TempDir dir;
  fs::create_directory(dir / "voices");
  WriteFileBytes(dir / "voices/a.ptvoice", "PTVOICE-" + Le32(20060111) + "first");
  WriteFileBytes(dir / "song.mml", "#voice voices/a.ptvoice\n@0 c\n");
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    if (dup2(devNull, 0) < 0 || dup2(out[1], 1) < 0 || dup2(out[1], 2) < 0 || chdir(dir.Path().c_str()) != 0)
      _exit(126);
    setenv("LC_ALL", "C.UTF-8", 1);
    const std::string program = std::string(QUAVERT_BIN_DIR) + "/quavert";
    execl(program.c_str(), program.c_str(), "--watch", "song.mml", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  // Each step when the output holds its text, counted from the step before.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"Waiting for song.mml to be saved", [&] { WriteFileBytes(dir / "song.mml", "#voice voices/a.ptvoice\n@0 c ]\n"); }},
      {"song.mml:2:6: error:", [&] { WriteFileBytes(dir / "song.mml", "#voice voices/a.ptvoice\n@0 d\n"); }},
      {"Wrote song.ptcop.", [&] { WriteFileBytes(dir / "voices/a.ptvoice", "PTVOICE-" + Le32(20060111) + "second"); }},
      {"Wrote song.ptcop.", [&] { kill(pid, SIGINT); }},
  };
  std::string text;
  size_t step = 0, seen = 0;
  std::vector<std::string> projects;
  for (int waited = 0; waited < 20000; waited += 10) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 10) > 0) {
      char chunk[4096];
      const ssize_t n = read(out[0], chunk, sizeof chunk);
      if (n <= 0) break;
      text.append(chunk, static_cast<size_t>(n));
    }
    if (step < steps.size() && text.find(steps[step].first, seen) != std::string::npos) {
      seen = text.find(steps[step].first, seen) + steps[step].first.size();
      projects.push_back(ReadFileBytes(dir / "song.ptcop"));
      steps[step++].second();
    }
  }
  close(out[0]);
  if (step < steps.size()) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(step, steps.size()) << text;
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_NE(text.find("Stopped watching."), std::string::npos) << text;
  ASSERT_EQ(projects.size(), 4u);
  // The first compile; the error left it; the new note; the new voice.
  EXPECT_FALSE(projects[0].empty());
  EXPECT_EQ(projects[1], projects[0]);
  EXPECT_NE(projects[2], projects[1]);
  EXPECT_NE(projects[3], projects[2]);
  EXPECT_NE(projects[3].find("second"), std::string::npos);
}

}  // namespace
