// The configuration: quavert.ini beside the library, the user's quavert.ini
// and the voice path of the environment, and the voice search folders they
// name. Each test loads a private copy of the library in a folder of its
// own, where it writes quavert.ini.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support.h"

using namespace qt;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;


std::string Missing(const std::string& folder) {
  return Sjis(u8"音色パス \"") + folder + Sjis(u8"\" が見つかりません。この設定はスキップされます。");
}

// A small voice file the writer embeds as it is.
std::string Voice(const std::string& tag) { return "PTVOICE-" + Le32(20060111) + tag; }

class Config : public ::testing::Test {
 protected:
  Config() : lib_(dir_.Path()), base_(fs::canonical(dir_.Path()).string() + "/") {}

  // Writes quavert.ini (or removes it) and compiles mml with the private library.
  Outcome Run(const std::string* ini, const std::string& mml = "", int32_t options = 15) {
    if (ini)
      WriteFileBytes(dir_ / "quavert.ini", *ini);
    else
      fs::remove(dir_ / "quavert.ini");
    lib_.SetErrorMessageOptions(options);
    Outcome o;
    o.result = lib_.Compile((out_ / "song.mml").c_str(), mml.c_str());
    o.lines = lib_.LogLines();
    o.written = PathExists(out_ / "song.ptcop");
    if (o.written) o.file = ReadFileBytes(out_ / "song.ptcop");
    if (o.written) CheckWithPlayerMadeUpVoices(o.file);
    fs::remove(out_ / "song.ptcop");
    return o;
  }
  Outcome Run(const std::string& ini, const std::string& mml = "", int32_t options = 15) {
    return Run(&ini, mml, options);
  }

  TempDir dir_;  // the library's folder
  TempDir out_;  // where the projects go
  LibraryCopy lib_;
  std::string base_;  // the library's folder as the library sees it
};

TEST_F(Config, MissingFoldersAreReportedAndTheRestKept) {
  fs::create_directory(dir_ / "v1");
  fs::create_directory(dir_ / "v2");
  fs::create_symlink(dir_ / "v1", dir_ / "link");
  WriteFileBytes(dir_ / "afile", "x");
  struct Case {
    std::string ini;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"[Path]\nVoiceSearchPath=v1>missing>\n", {Missing(base_ + "missing/")}},
      {"[Path]\nVoiceSearchPath=m1>v1>m2/>v2/\n", {Missing(base_ + "m1/"), Missing(base_ + "m2/")}},
      {"[Path]\nVoiceSearchPath=/nonexistent-quavert-folder>" + base_ + "v1\n",
       {Missing("/nonexistent-quavert-folder/")}},
      {"[Path]\nVoiceSearchPath= a > \tb\t >v1> \t\n", {Missing(base_ + "a/"), Missing(base_ + "b/")}},
      {"[Path]\nVoiceSearchPath=afile>link\n", {Missing(base_ + "afile/")}},  // links followed
      {"[Path]\nVoiceSearchPath=>> >\n", {}},  // empty entries stay as they are
      {"[Path]\nVoiceSearchPath=\n", {}},
      {"[Path]\n", {}},
      {"", {}},
      // INI rules: ';' comments, names without case, trimming, quotes.
      {";VoiceSearchPath=c0\n[Path]\n  ; VoiceSearchPath=c1\nVoiceSearchPath=c2\n", {Missing(base_ + "c2/")}},
      {"[pATH]\nvoicesearchPATH=c3\n", {Missing(base_ + "c3/")}},
      {"  [ Path ]  \n  VoiceSearchPath  =  c4  \n", {Missing(base_ + "c4/")}},
      {"[Path]\nVoiceSearchPath=\"c 5>\"\n", {Missing(base_ + "c 5/")}},
      {"[Path]\r\nVoiceSearchPath=c6\r\n", {Missing(base_ + "c6/")}},
      {"[Path]\rVoiceSearchPath=c7", {Missing(base_ + "c7/")}},
      {"[Other]\nVoiceSearchPath=c8\n[Path]\nOther=c9\n", {}},
      {"[Other]\nVoiceSearchPath=c8\n[Path]\nVoiceSearchPath=c10\n", {Missing(base_ + "c10/")}},
      {"[Path]\nVoiceSearchPath=c11\n[Other]\nVoiceSearchPath=c12\n", {Missing(base_ + "c11/")}},
      {"[Path]\nVoiceSearchPathX=c13\nVoiceSearch=c14\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.ini));
    const Outcome o = Run(c.ini);
    EXPECT_EQ(o.result, crOk);
    EXPECT_TRUE(o.written);
    EXPECT_EQ(o.lines, c.expected);
  }
  const Outcome none = Run(nullptr);
  EXPECT_EQ(none.result, crOk);
  EXPECT_TRUE(none.lines.empty());
}

TEST_F(Config, MissingFolderLinesFollowTheBannerAndAreNeverSuppressed) {
  const Outcome o = Run("[Path]\nVoiceSearchPath=m1>m2\n", "!", 0);
  ASSERT_EQ(o.lines.size(), 9u);
  EXPECT_EQ(o.lines[3], "================================");
  EXPECT_EQ(o.lines[4], Missing(base_ + "m1/"));
  EXPECT_EQ(o.lines[5], Missing(base_ + "m2/"));
  EXPECT_EQ(o.lines[6].find(Sjis(u8"[ヒント] ")), 0u);
}

// The embedded copies of the voice files, in voice number order.
std::vector<std::string> EmbeddedVoices(const std::string& file) {
  std::vector<std::string> voices;
  const Project p = ParseProject(file);
  for (const Chunk& c : p.chunks)
    if (c.tag == "matePTV ") voices.push_back(c.body.substr(12));
  return voices;
}

TEST_F(Config, VoicesAreFoundInTheKeptFoldersInOrder) {
  TempDir elsewhere;  // an absolute folder
  fs::create_directory(dir_ / "v1");
  fs::create_directory(dir_ / "v2");
  WriteFileBytes(dir_ / "v1/qtcfg-one.ptvoice", Voice("one"));
  WriteFileBytes(dir_ / "v2/qtcfg-two.ptvoice", Voice("two"));
  WriteFileBytes(dir_ / "v1/qtcfg-both.ptvoice", Voice("both, first folder"));
  WriteFileBytes(dir_ / "v2/qtcfg-both.ptvoice", Voice("both, second folder"));
  WriteFileBytes(elsewhere / "qtcfg-abs.ptvoice", Voice("absolute"));
  const std::string ini = "[Path]\nVoiceSearchPath=v1>missing> v2 >" + elsewhere.Path() + ">\n";
  const Outcome o = Run(ini,
                        "#voice qtcfg-one.ptvoice\n#voice qtcfg-two.ptvoice\n"
                        "#voice qtcfg-both.ptvoice\n#voice qtcfg-abs.ptvoice\n");
  EXPECT_EQ(o.result, crOk);
  EXPECT_EQ(o.lines, Lines{Missing(base_ + "missing/")});
  EXPECT_EQ(EmbeddedVoices(o.file), (Lines{Voice("one"), Voice("two"), Voice("both, first folder"),
                                           Voice("absolute")}));

  // A folder that is not configured is not searched.
  const Outcome missing = Run("[Path]\nVoiceSearchPath=v1\n", "\n#voice qtcfg-two.ptvoice\nU50");
  EXPECT_EQ(missing.result, crCompileError);
  EXPECT_FALSE(missing.written);
  EXPECT_EQ(missing.lines,
            Lines{Sjis(u8"[エラー] qtcfg-two.ptvoice が見つかりません。 (2行目)")});
  // Nor is anything once the configuration is gone.
  EXPECT_EQ(Run(nullptr, "#voice qtcfg-one.ptvoice").result, crCompileError);
}

std::string Str(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// Sets an environment variable for the scope, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

// The three sources together: the voice path, the user's file under
// XDG_CONFIG_HOME, the library's file.
class ConfigSources : public Config {
 protected:
  ConfigSources()
      : user_(fs::canonical(xdg_.Path()).string() + "/quavert/"),
        path_("QUAVERT_VOICE_PATH", std::nullopt),
        xdgEnv_("XDG_CONFIG_HOME", xdg_.Path()) {
    fs::create_directory(user_);
  }
  void SetVoicePath(const std::optional<std::string>& value) {
    if (value)
      setenv("QUAVERT_VOICE_PATH", value->c_str(), 1);
    else
      unsetenv("QUAVERT_VOICE_PATH");
  }

  TempDir xdg_;
  std::string user_;  // the user's configuration folder
  ScopedEnv path_, xdgEnv_;
};

TEST_F(ConfigSources, OrderAndMissingFoldersOfEach) {
  TempDir env;
  for (const std::string& f : {env / "e1", user_ + "u1", dir_ / "l1", dir_ / "voice"}) fs::create_directory(f);
  const std::string envBase = fs::canonical(env.Path()).string() + "/";
  SetVoicePath(envBase + "e1:" + envBase + "emissing");
  WriteFileBytes(user_ + "quavert.ini", "[Path]\nVoiceSearchPath=u1>umissing\n");
  const std::string libraryIni = "[Path]\nVoiceSearchPath=l1>lmissing\n";
  // One voice in every folder; each run takes it from the first that holds it.
  const std::vector<std::string> holders = {envBase + "e1/", user_ + "u1/", base_ + "l1/", base_ + "voice/"};
  for (size_t i = 0; i < holders.size(); ++i) WriteFileBytes(holders[i] + "qtcfg.ptvoice", Voice(std::to_string(i)));
  for (size_t i = 0; i < holders.size(); ++i) {
    SCOPED_TRACE(holders[i]);
    const Outcome o = Run(libraryIni, "#voice qtcfg.ptvoice");
    EXPECT_EQ(o.result, crOk);
    EXPECT_EQ(o.lines, (Lines{Missing(envBase + "emissing/"), Missing(user_ + "umissing/"), Missing(base_ + "lmissing/")}));
    EXPECT_EQ(EmbeddedVoices(o.file), Lines{Voice(std::to_string(i))});
    fs::remove(holders[i] + "qtcfg.ptvoice");
  }
  EXPECT_EQ(Run(libraryIni, "#voice qtcfg.ptvoice").result, crCompileError);
}

TEST_F(ConfigSources, VoicePathEntries) {
  TempDir cwd;
  const fs::path old = fs::current_path();
  fs::current_path(cwd.Path());
  fs::create_directory("here");
  WriteFileBytes("here/qtcfg-here.ptvoice", Voice("here"));
  // Relative folders are taken from the current folder; empty entries name nothing.
  SetVoicePath(":here::gone:");
  const Outcome o = Run(nullptr, "#voice qtcfg-here.ptvoice");
  fs::current_path(old);
  EXPECT_EQ(o.result, crOk);
  EXPECT_EQ(o.lines, Lines{Missing("gone/")});
  EXPECT_EQ(EmbeddedVoices(o.file), Lines{Voice("here")});
  // Set but empty: no folder, no line.
  SetVoicePath("");
  EXPECT_EQ(Run(nullptr).lines, Lines{});
}

TEST_F(ConfigSources, TheUserFileIsFoundUnderHomeWithoutXdgConfigHome) {
  TempDir home;
  const std::string userHome = fs::canonical(home.Path()).string() + "/.config/quavert/";
  fs::create_directories(userHome);
  WriteFileBytes(userHome + "quavert.ini", "[Path]\nVoiceSearchPath=fromhome\n");
  WriteFileBytes(user_ + "quavert.ini", "[Path]\nVoiceSearchPath=fromxdg\n");
  ScopedEnv homeEnv("HOME", home.Path());
  struct Case {
    std::optional<std::string> xdg;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {xdg_.Path(), {Missing(user_ + "fromxdg/")}},
      {std::nullopt, {Missing(userHome + "fromhome/")}},
      {"", {Missing(userHome + "fromhome/")}},
      {"relative/folder", {Missing(userHome + "fromhome/")}},  // not absolute: ignored
      {"/nonexistent/quavert-tests", {}},                       // no file there: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)"));
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(Run(nullptr).lines, c.expected);
  }
}

TEST_F(ConfigSources, FolderNamesInUtf8AndCodePage932) {
  // Folders with Japanese names, on disk in UTF-8 or as code page 932 bytes.
  fs::create_directory(user_ + Str(u8"音色"));
  fs::create_directory(dir_ / Str(u8"音色2"));
  fs::create_directory(dir_ / Sjis(u8"音色3"));
  WriteFileBytes(user_ + Str(u8"音色/qtcfg-1.ptvoice"), Voice("1"));
  WriteFileBytes(dir_ / Str(u8"音色2/qtcfg-2.ptvoice"), Voice("2"));
  WriteFileBytes(dir_ / (Sjis(u8"音色3") + "/qtcfg-3.ptvoice"), Voice("3"));
  // The user's file in UTF-8, the library's in code page 932.
  WriteFileBytes(user_ + "quavert.ini", Str(u8"[Path]\nVoiceSearchPath=音色>ない>café\n"));
  const Outcome o = Run(Sjis(u8"[Path]\nVoiceSearchPath=音色2>音色3>無し\n"),
                        "#voice qtcfg-1.ptvoice\n#voice qtcfg-2.ptvoice\n#voice qtcfg-3.ptvoice\n");
  EXPECT_EQ(o.result, crOk);
  // Missing folders are shown in code page 932; what it lacks as '?'.
  EXPECT_EQ(o.lines, (Lines{Missing(user_ + Sjis(u8"ない/")), Missing(user_ + "caf?/"), Missing(base_ + Sjis(u8"無し/"))}));
  EXPECT_EQ(EmbeddedVoices(o.file), (Lines{Voice("1"), Voice("2"), Voice("3")}));
}

TEST_F(ConfigSources, AFolderNameEndingInABackslashByteKeepsItsSeparator) {
  // 表 is 0x95 0x5C in code page 932: its second byte is a backslash, and the
  // folder's name still needs its separator before a voice's name.
  fs::create_directory(dir_ / Str(u8"表"));
  WriteFileBytes(dir_ / Str(u8"表/qtcfg-hyo.ptvoice"), Voice("hyo"));
  const Outcome o = Run(Sjis(u8"[Path]\nVoiceSearchPath=表>無表\n"), "#voice qtcfg-hyo.ptvoice\n");
  EXPECT_EQ(o.result, crOk);
  EXPECT_EQ(o.lines, (Lines{Missing(base_ + Sjis(u8"無表/"))}));
  EXPECT_EQ(EmbeddedVoices(o.file), Lines{Voice("hyo")});
}

TEST(ConfigLibraryFolder, ANameCodePage932CannotHoldBreaksNoLookup) {
  TempDir top;
  for (const std::u8string name : {u8"ライブラリ", u8"bibliothèque"}) {
    const std::string folder = top / Str(name);
    SCOPED_TRACE(folder);
    fs::create_directories(folder + "/voice");
    fs::create_directories(folder + "/v");
    WriteFileBytes(folder + "/voice/qtcfg-lib.ptvoice", Voice("lib"));
    WriteFileBytes(folder + "/v/qtcfg-v.ptvoice", Voice("v"));
    WriteFileBytes(folder + "/quavert.ini", "[Path]\nVoiceSearchPath=v>gone\n");
    LibraryCopy lib(folder);
    ASSERT_NE(lib.Compile, nullptr);
    lib.SetErrorMessageOptions(15);
    EXPECT_EQ(lib.Compile((top / "song.mml").c_str(), "#voice qtcfg-lib.ptvoice\n#voice qtcfg-v.ptvoice\n"), crOk);
    // The log names the folder in code page 932, '?' for what it cannot hold.
    const std::string shown = fs::canonical(top.Path()).string() + "/" +
                              (name == u8"ライブラリ" ? Sjis(u8"ライブラリ") : std::string("biblioth?que"));
    EXPECT_EQ(lib.LogLines(), Lines{Missing(shown + "/gone/")});
    EXPECT_EQ(EmbeddedVoices(ReadFileBytes(top / "song.ptcop")), (Lines{Voice("lib"), Voice("v")}));
  }
}

// The folder of the project being written: after the name as written,
// before the search folders.
TEST_F(Config, VoicesBesideTheProject) {
  TempDir cwd;
  fs::create_directory(dir_ / "search");
  fs::create_directory(out_ / "song");
  for (const std::string& f : {std::string("both"), std::string("all")}) {
    WriteFileBytes(dir_ / ("search/qtcfg-" + f + ".ptvoice"), Voice("search " + f));
    WriteFileBytes(out_ / ("song/qtcfg-" + f + ".ptvoice"), Voice("song " + f));
  }
  WriteFileBytes(out_ / "song/qtcfg-song.ptvoice", Voice("song only"));
  WriteFileBytes(cwd / "qtcfg-all.ptvoice", Voice("current folder"));
  WriteFileBytes(dir_ / "quavert.ini", "[Path]\nVoiceSearchPath=search\n");
  lib_.SetErrorMessageOptions(15);
  const fs::path old = fs::current_path();
  fs::current_path(cwd.Path());
  const int32_t result = lib_.Compile((out_ / "song/out.mml").c_str(),
                                      "#voice qtcfg-song.ptvoice\n#voice qtcfg-both.ptvoice\n#voice qtcfg-all.ptvoice\n"
                                      "#voice qtcfg-song.ptvoice\n");
  // An absolute name is that one file: not looked for beside the project,
  // though the project's folder followed by it names a file.
  const int32_t absolute = lib_.Compile((out_ / "song/abs.mml").c_str(), "#voice /qtcfg-song.ptvoice");
  fs::current_path(old);
  EXPECT_EQ(result, crOk);
  EXPECT_EQ(EmbeddedVoices(ReadFileBytes(out_ / "song/out.ptcop")),
            (Lines{Voice("song only"), Voice("song both"), Voice("current folder"), Voice("song only")}));
  EXPECT_EQ(absolute, crCompileError);
}

// Every place a voice is looked for, in the order the documents give, with
// the library laid out as installed: its configuration file and voice folder
// found from the library's own folder as the build names them
// (<libdir>/../etc and <libdir>/../share for a build for /usr/local).
TEST(ConfigInstalled, EveryPlaceInTheDocumentedOrder) {
  TempDir top;
  const fs::path root = fs::canonical(top.Path());
  const fs::path toConfig = QUAVERT_LIB_TO_SYSCONF, toData = QUAVERT_LIB_TO_DATA;
  // The library deep enough that both lie inside the scratch folder.
  fs::path libdir = root / "prefix";
  for (const fs::path& relative : {toConfig, toData})
    for (const fs::path& part : relative)
      if (part == "..") libdir /= "lib";
  fs::create_directories(libdir);
  const fs::path config = (libdir / toConfig).lexically_normal(), data = (libdir / toData).lexically_normal();
  const fs::path cwd = root / "cwd", song = root / "song", env = root / "env", user = root / "xdg/quavert";
  for (const fs::path& f : {config / "e", data / "quavert/voice", libdir / "l", libdir / "voice", cwd, song, env,
                            user / "u"})
    fs::create_directories(f);
  WriteFileBytes(user / "quavert.ini", "[Path]\nVoiceSearchPath=u\n");
  WriteFileBytes(libdir / "quavert.ini", "[Path]\nVoiceSearchPath=l\n");
  WriteFileBytes(config / "quavert.ini", "[Path]\nVoiceSearchPath=e\n");
  const ScopedEnv path("QUAVERT_VOICE_PATH", env.string());
  const ScopedEnv xdg("XDG_CONFIG_HOME", (root / "xdg").string());
  LibraryCopy lib(libdir.string());
  ASSERT_NE(lib.Compile, nullptr);
  lib.SetErrorMessageOptions(15);

  const std::vector<fs::path> places = {cwd,         song,        env,    user / "u", libdir / "l", libdir / "voice",
                                        config / "e", data / "quavert/voice"};
  for (size_t i = 0; i < places.size(); ++i) WriteFileBytes(places[i] / "qtorder.ptvoice", Voice(std::to_string(i)));
  const fs::path old = fs::current_path();
  fs::current_path(cwd);
  for (size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(places[i].string());
    EXPECT_EQ(lib.Compile((song / "order.mml").c_str(), "#voice qtorder.ptvoice\n"), crOk);
    EXPECT_EQ(lib.LogLines(), Lines{});
    EXPECT_EQ(EmbeddedVoices(ReadFileBytes(song / "order.ptcop")), Lines{Voice(std::to_string(i))});
    fs::remove(places[i] / "qtorder.ptvoice");
  }
  EXPECT_EQ(lib.Compile((song / "order.mml").c_str(), "#voice qtorder.ptvoice\n"), crCompileError);
  fs::current_path(old);
}

}  // namespace
