// The voice, voice name and unit name tables: slot numbering, the search
// for voice files, the settings each voice takes, and the table limits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "support.h"

using namespace qt;

namespace {

// Tests how the compiler fills the voice, voice name and unit name tables of a written project:
// where plain and numbered #voice lines put voices, the folders searched for a voice file and
// their order, which voices the settings lines reach, and where the table limits hint or stop the
// compile. Each test compiles a song, parses the project back into chunks, and VoicesOf pairs each
// voice chunk with the name chunk right after it. Slots left empty come back as placeholder
// voices. The search test changes the process's current folder, and CurrentFolder restores it when
// that test's scope ends.
std::string NotFound(const std::string& name) { return name + Sjis(u8" が見つかりません。"); }

// A voice file is an 8-byte magic, a little-endian 32-bit number and a tag; the tag gives each
// file distinct contents, so the project shows which file was embedded.
std::string PtVoice(const std::string& tag) { return "PTVOICE-" + Le32(20060111) + tag; }
std::string PtNoise(const std::string& tag) { return "PTNOISE-" + Le32(20120418) + tag; }

// Sixteen dashes, the name an empty slot gets; VoicesOf compares only a name's first 16 bytes with
// it.
const std::string kPlaceholder = "----------------";

// One voice of the project: its chunk and its name chunk.
struct Voice {
  std::string tag;
  std::string body;
  // Slot number read from the following name chunk, or -1 when no name chunk follows.
  int32_t index = -1;
  std::string name;
  // The embedded file of a pxtone voice chunk ("" for other chunks).
  std::string File() const { return tag == "matePTV " && body.size() >= 12 ? body.substr(12) : ""; }
  // An empty slot is filled with a pxtone voice whose embedded file is 28 bytes long and which
  // carries the placeholder name; a named empty slot keeps that file but not the name.
  bool IsPlaceholder() const { return tag == "matePTV " && File().size() == 28 && name == kPlaceholder; }
};

std::vector<Voice> VoicesOf(const Project& p) {
  std::vector<Voice> voices;
  for (size_t i = 0; i < p.chunks.size(); ++i) {
    const Chunk& c = p.chunks[i];
    // Only chunks whose tag starts with "mate" are voices; every other chunk is skipped.
    if (c.tag.compare(0, 4, "mate") != 0) continue;
    Voice v;
    v.tag = c.tag;
    v.body = c.body;
    // The name chunk must directly follow its voice; its body is a 32-bit slot number and then the
    // name.
    if (i + 1 < p.chunks.size() && p.chunks[i + 1].tag == "assiWOIC") {
      const std::string& n = p.chunks[i + 1].body;
      v.index = Int32At(n, 0);
      // c_str() cuts the name at its first NUL byte.
      v.name = n.substr(4).c_str();
      // When the first 16 bytes are the placeholder, the name is set to exactly those 16 bytes,
      // whatever follows them in the chunk.
      if (n.substr(4, 16) == kPlaceholder) v.name = kPlaceholder;
    }
    voices.push_back(v);
  }
  // Every name chunk must belong to a voice, so the two counts match.
  EXPECT_EQ(voices.size(), p.CountOf("assiWOIC"));
  return voices;
}

// Voice files with distinct contents in a folder of their own.
struct VoiceFiles {
  TempDir dir;
  // Returns the full path, which the songs use in their #voice lines.
  std::string Make(const std::string& name, const std::string& bytes) {
    WriteFileBytes(dir / name, bytes);
    return dir / name;
  }
};

// ---------------------------------------------------------------- slots

TEST(VoiceTables, PlainAndNumberedLinesFillSlots) {
  VoiceFiles f;
  const std::string a = f.Make("a.ptvoice", PtVoice("A")), b = f.Make("b.ptvoice", PtVoice("BB"));
  const std::string c = f.Make("c.ptvoice", PtVoice("CCC")), d = f.Make("d.ptvoice", PtVoice("DDDD"));
  // "@5" puts c in slot 5 and leaves slots 2 to 4 empty; the plain line after it takes slot 6, so
  // the table holds 7 voices.
  const Project p =
      CleanMadeUpVoices("#voice " + a + "\n#voice " + b + "\n#voice@5 " + c + "\n#voice " + d);
  const std::vector<Voice> v = VoicesOf(p);
  ASSERT_EQ(v.size(), 7u);
  EXPECT_EQ(v[0].File(), PtVoice("A"));
  EXPECT_EQ(v[1].File(), PtVoice("BB"));
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_TRUE(v[i].IsPlaceholder()) << i;
    EXPECT_EQ(v[i].File().substr(0, 8), "PTVOICE-");
  }
  EXPECT_EQ(v[5].File(), PtVoice("CCC"));
  EXPECT_EQ(v[6].File(), PtVoice("DDDD"));
  // Names come from the file names without their extension.
  const std::vector<std::string> names = {"a", "b", kPlaceholder, kPlaceholder,
                                          kPlaceholder, "c", "d"};
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i].index, static_cast<int32_t>(i));
    EXPECT_EQ(v[i].name, names[i]) << i;
  }
}

TEST(VoiceTables, SameNumberTwiceKeepsTheSecond) {
  VoiceFiles f;
  const std::string a = f.Make("a.ptvoice", PtVoice("A")), b = f.Make("b.ptvoice", PtVoice("B"));
  // The second @1 replaces the first, and the plain line after it goes to slot 2.
  std::vector<Voice> v = VoicesOf(CleanMadeUpVoices("#voice@1 " + a + "\n#voice@1 " + b + "\n#voice " + a));
  ASSERT_EQ(v.size(), 3u);
  EXPECT_TRUE(v[0].IsPlaceholder());
  EXPECT_EQ(v[1].File(), PtVoice("B"));
  EXPECT_EQ(v[1].name, "b");
  EXPECT_EQ(v[2].File(), PtVoice("A"));
  // A lower number later does not shrink the table.
  v = VoicesOf(CleanMadeUpVoices("#voice@3 " + a + "\n#voice@0 " + b));
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].File(), PtVoice("B"));
  EXPECT_EQ(v[3].File(), PtVoice("A"));
}

TEST(VoiceTables, BadNumbersInNumberedFormsMeanSlotZero) {
  VoiceFiles f;
  const std::string a = f.Make("a.ptvoice", PtVoice("A")), b = f.Make("b.ptvoice", PtVoice("B"));
  // Each malformed number counts as slot 0, so b replaces a and one voice remains; the upper-case
  // form is accepted as well.
  for (const std::string form : {"#voice@abc ", "#voice@ ", "#VOICE@1x "}) {
    SCOPED_TRACE(form);
    const std::vector<Voice> v = VoicesOf(CleanMadeUpVoices("#voice " + a + "\n" + form + b));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].File(), PtVoice("B"));
  }
}

TEST(VoiceTables, VoiceNamesOverrideFileNamesAndPlaceholders) {
  VoiceFiles f;
  const std::string a = f.Make("piano.ptvoice", PtVoice("A"));
  // The plain #insname takes slot 2, the one after the last named slot. Slot 1 stays empty but
  // named, and slot 3 is named after its file.
  const std::vector<Voice> v = VoicesOf(
      CleanMadeUpVoices("#insname@1 Pad\n#insname Lead\n#voice@3 " + a + "\n#voice@2 " + a));
  ASSERT_EQ(v.size(), 4u);
  // Entry 0 was filled with an empty name: no name.
  EXPECT_EQ(v[0].name, kPlaceholder);
  EXPECT_TRUE(v[0].IsPlaceholder());
  EXPECT_EQ(v[1].name, "Pad");
  EXPECT_EQ(v[1].File().size(), 28u);
  EXPECT_EQ(v[2].name, "Lead");
  EXPECT_EQ(v[3].name, "piano");
}

TEST(VoiceTables, VoicesSitBetweenCommentAndEffects) {
  VoiceFiles f;
  const std::string a = f.Make("a.ptvoice", PtVoice("A"));
  // Whatever their order in the song, voices are written after the comment, and the delay chunk
  // before the overdrive chunk.
  const Project p = CleanMadeUpVoices("#overdrive-add\n#delay-add\n#voice@1 " + a + "\n#comment x\nc");
  std::vector<std::string> tags;
  for (const Chunk& c : p.chunks) tags.push_back(c.tag);
  EXPECT_EQ(tags, (std::vector<std::string>{"MasterV5", "Event V5", "textNAME", "textCOMM",
                                            "matePTV ", "assiWOIC", "matePTV ", "assiWOIC",
                                            "effeDELA", "effeOVER", "num UNIT", "assiUNIT",
                                            "pxtoneND"}));
}

// ---------------------------------------------------------------- search

// Restores the process's current folder at the end of the scope.
class CurrentFolder {
 public:
  // Saves the current folder before changing it; the destructor goes back to it so later tests see
  // the folder they started in.
  explicit CurrentFolder(const std::string& path) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~CurrentFolder() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

// Compiles with a private library copy and reads back the project.
Outcome CompileWith(const LibraryCopy& lib, const std::string& folder, const std::string& mml) {
  // Compile writes out.ptcop beside the given .mml path. The project is read, checked with the
  // player, then removed so the next call's existence check starts fresh.
  lib.SetErrorMessageOptions(15);
  Outcome o;
  o.result = lib.Compile((folder + "/out.mml").c_str(), mml.c_str());
  o.lines = lib.LogLines();
  o.written = PathExists(folder + "/out.ptcop");
  if (o.written) {
    o.file = ReadFileBytes(folder + "/out.ptcop");
    CheckWithPlayerMadeUpVoices(o.file);
    std::filesystem::remove(folder + "/out.ptcop");
  }
  return o;
}

TEST(VoiceTables, SearchOrderAsWrittenThenSearchFoldersThenLibraryVoiceFolder) {
  TempDir root;
  const std::string libDir = root / "lib", cwd = root / "cwd", outDir = root / "out";
  for (const std::string& d : {libDir, libDir + "/a", libDir + "/b", libDir + "/voice", cwd, outDir})
    std::filesystem::create_directories(d);
  // The ini names two search folders, a and b, separated by '>'; the test places them under the
  // library folder.
  WriteFileBytes(libDir + "/quavert.ini", "[Path]\nVoiceSearchPath=a>b\n");
  LibraryCopy lib(libDir);
  ASSERT_NE(lib.Compile, nullptr);
  CurrentFolder here(cwd);

  // The expected search order: current folder, then search folders a and b, then the library's
  // voice folder.
  const std::string places[] = {cwd, libDir + "/a", libDir + "/b", libDir + "/voice"};
  struct Case {
    const char* present;  // one letter per place holding the file: c, a, b, v
    int winner;           // index into places, -1 for none
  };
  // Example: "abv" holds the file in a, b and the voice folder, and a, index 1, wins; "" finds
  // nothing and fails.
  const std::vector<Case> cases = {
      {"cabv", 0}, {"cv", 0}, {"abv", 1}, {"av", 1}, {"bv", 2}, {"b", 2}, {"v", 3}, {"", -1},
  };
  const std::string letters = "cabv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present);
    // Each case starts clean: every copy is removed, then written only where the case's letters
    // say.
    for (size_t i = 0; i < 4; ++i) {
      const std::string file = places[i] + "/v.ptvoice";
      std::filesystem::remove(file);
      if (std::string(c.present).find(letters[i]) != std::string::npos)
        WriteFileBytes(file, PtVoice("from " + places[i]));
    }
    const Outcome o = CompileWith(lib, outDir, "c\n#voice v.ptvoice");
    if (c.winner < 0) {
      EXPECT_EQ(o.result, crCompileError);
      EXPECT_EQ(o.lines, std::vector<std::string>{ErrorLine(NotFound("v.ptvoice"), 2)});
      continue;
    }
    EXPECT_EQ(o.result, crOk);
    EXPECT_TRUE(o.lines.empty());
    const std::vector<Voice> v = VoicesOf(ParseProject(o.file));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].File(), PtVoice("from " + places[c.winner]));
    EXPECT_EQ(v[0].name, "v");
  }

  // A folder of the same name is no file; neither is a search folder alone.
  for (const std::string& place : places) std::filesystem::remove(place + "/v.ptvoice");
  // A folder named like the file in the current folder is passed over, and the copy in search
  // folder b is used.
  std::filesystem::create_directories(cwd + "/v.ptvoice");
  WriteFileBytes(libDir + "/b/v.ptvoice", PtVoice("b"));
  Outcome o = CompileWith(lib, outDir, "#voice v.ptvoice");
  ASSERT_EQ(o.result, crOk);
  EXPECT_EQ(VoicesOf(ParseProject(o.file)).at(0).File(), PtVoice("b"));
  // A #voice line without a name looks for the empty name and fails on it.
  o = CompileWith(lib, outDir, "#voice");
  EXPECT_EQ(o.lines, std::vector<std::string>{ErrorLine(NotFound(""), 1)});
  // Names with folders are joined to each search folder.
  std::filesystem::create_directories(libDir + "/voice/sub");
  WriteFileBytes(libDir + "/voice/sub/w.ptvoice", PtVoice("sub"));
  o = CompileWith(lib, outDir, "#voice sub/w.ptvoice");
  ASSERT_EQ(o.result, crOk);
  EXPECT_EQ(VoicesOf(ParseProject(o.file)).at(0).File(), PtVoice("sub"));
}

TEST(VoiceTables, MissingFilesStopTheCompile) {
  TempDir dir;
  std::filesystem::create_directories(dir / "folder");
  ExpectError("c\n#voice nothing.ptvoice", NotFound("nothing.ptvoice"), 2);
  ExpectError("#voice", NotFound(""), 1);
  ExpectError("#voice@3  \t", NotFound(""), 1);
  ExpectError("#voice " + (dir / "folder"), NotFound(dir / "folder"), 1);
  // Everything after the name, " // c" included, is read as part of the name.
  ExpectError("#voice " + (dir / "x.ptvoice") + " // c", NotFound((dir / "x.ptvoice") + " // c"), 1);
  // Only regular files are voices: a device would never end, a FIFO would block.
  ExpectError("#voice /dev/zero", NotFound("/dev/zero"), 1);
  // mkfifo must succeed, or the FIFO case below would test nothing.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  ExpectError("#voice " + (dir / "pipe"), NotFound(dir / "pipe"), 1);
}

// ---------------------------------------------------------------- settings

TEST(VoiceTables, SettingsGoIntoLaterVoicesOnly) {
  VoiceFiles f;
  const std::string n = f.Make("n.ptnoise", PtNoise("xyz"));
  // Settings lines change only the voices after them. The first voice keeps the defaults, and the
  // settings after the last voice reach no voice.
  const Project p = CleanMadeUpVoices("#voice " + n +
                          "\n#voice-basekey 60\n#voice-correct 2.5\n#voice-options 7\n#voice " + n +
                          "\n#voice-basekey 316\n#voice@3 " + n +
                          "\n#voice-basekey -1\n#voice-options 0\n#voice-correct 0.5\n");
  const std::vector<Voice> v = VoicesOf(p);
  ASSERT_EQ(v.size(), 4u);
  struct Want {
    int key;
    int32_t options;
    float correct;
  };
  // The basekey is stored in one byte, so 316 becomes 316 & 0xFF = 60. Slot 2 is a placeholder and
  // is skipped below.
  const Want want[] = {{69, 2, 1.0f}, {60, 7, 2.5f}, {0, 0, 0}, {316 & 0xFF, 7, 2.5f}};
  for (size_t i : {0u, 1u, 3u}) {
    SCOPED_TRACE(i);
    ASSERT_EQ(v[i].tag, "matePTN ");
    const std::string& b = v[i].body;
    ASSERT_EQ(b.size(), 16 + PtNoise("xyz").size());
    // The noise chunk body is the key in the fourth byte, options at byte 4, correction at byte 8,
    // the value 1 at byte 12, and the file from byte 16.
    EXPECT_EQ(b.substr(0, 4), std::string(3, '\0') + static_cast<char>(want[i].key));
    EXPECT_EQ(Int32At(b, 4), want[i].options);
    EXPECT_EQ(FloatAt(b, 8), want[i].correct);
    EXPECT_EQ(Int32At(b, 12), 1);
    EXPECT_EQ(b.substr(16), PtNoise("xyz"));
    EXPECT_EQ(v[i].name, "n");
  }
  EXPECT_TRUE(v[2].IsPlaceholder());
}

TEST(VoiceTables, VoiceOptionsOutsideThreeBitsAreRefused) {
  VoiceFiles f;
  const std::string n = f.Make("n.ptnoise", PtNoise("a"));
  ExpectError("#voice-options 8\n#voice " + n, Sjis(u8"0～7 の範囲で指定してください。"), 1);
  ExpectError("#voice-options 7\n#voice-options -1", Sjis(u8"0～7 の範囲で指定してください。"), 2);
}

// ---------------------------------------------------------------- limits

TEST(VoiceTables, NameLimitsHintOnceAndStoreNothing) {
  const std::string voiceHint = HintLine(Sjis(u8"登録できる音色名は100個までです。"), 1);
  const std::string unitHint = HintLine(Sjis(u8"登録できるユニット名は50個までです。"), 3);
  Outcome o = CompileMadeUpVoices("#insname@100 x\n#insname@120 y\n#unitname@50 u\n#unitname@60 v\n"
                      "#insname@2147483647 z\nU0 c");
  EXPECT_EQ(o.result, crOk);
  EXPECT_EQ(o.lines, (std::vector<std::string>{voiceHint, unitHint}));
  // Names alone create no voices, so the project has no name chunks.
  EXPECT_EQ(ParseProject(o.file).CountOf("assiWOIC"), 0u);

  // The last numbers that fit are stored.
  VoiceFiles f;
  const std::string a = f.Make("a.ptvoice", PtVoice("A"));
  // Slot 99 and unit 49 are the highest numbers that fit.
  const Project p = CleanMadeUpVoices("#insname@99 last\n#voice@99 " + a + "\n#unitname@49 top\nU49 c");
  const std::vector<Voice> v = VoicesOf(p);
  ASSERT_EQ(v.size(), 100u);
  EXPECT_EQ(v[99].name, "last");
  EXPECT_EQ(v[99].File(), PtVoice("A"));
  ASSERT_EQ(p.CountOf("assiUNIT"), 50u);
  EXPECT_EQ(std::string(p.Find("assiUNIT", 49)->body.substr(4).c_str()), "top");
}

TEST(VoiceTables, PlainNameLinesAtTheLimit) {
  std::string voiceNames, unitNames;
  for (int i = 0; i < 100; ++i) voiceNames += "#insname v" + std::to_string(i) + "\n";
  for (int i = 0; i < 50; ++i) unitNames += "#unitname u" + std::to_string(i) + "\n";
  // A plain insname beyond the limit is dropped without a word, and the hint
  // stays pending for a numbered one.
  Outcome o = CompileMadeUpVoices(voiceNames + "#insname extra\n#insname@100 x");
  EXPECT_EQ(o.lines,
            std::vector<std::string>{HintLine(Sjis(u8"登録できる音色名は100個までです。"), 102)});
  // A plain unitname beyond the limit asks for number 50: the hint, once.
  o = CompileMadeUpVoices(unitNames + "#unitname extra\n#unitname more\nU49 c");
  EXPECT_EQ(o.lines,
            std::vector<std::string>{HintLine(Sjis(u8"登録できるユニット名は50個までです。"), 51)});
  const Project p = ParseProject(o.file);
  ASSERT_EQ(p.CountOf("assiUNIT"), 50u);
  EXPECT_EQ(std::string(p.Find("assiUNIT", 49)->body.substr(4).c_str()), "u49");
}

TEST(VoiceTables, NegativeNumbersAreListErrors) {
  VoiceFiles f;
  const std::string a = f.Make("a.ptvoice", PtVoice("A"));
  const std::string listError = "List index (-1) out of bounds";
  ExpectError("#unitname@-1 x", listError, 1);
  ExpectError("#insname@-1 x", listError, 1);
  ExpectError("c\n#voice@-1 " + a, listError, 2);
  // $FFFFFFFE is read as a 32-bit value, which gives -2.
  ExpectError("#unitname@$FFFFFFFE x", "List index (-2) out of bounds", 1);
  ExpectError("#unitname@-2147483648 x", "List index (-2147483648) out of bounds", 1);
  // The file is looked for first.
  ExpectError("#voice@-1 missing.ptvoice", NotFound("missing.ptvoice"), 1);
}

TEST(VoiceTables, VoiceNumbersStopAtOneHundred) {
  VoiceFiles f;
  const std::string a = f.Make("a.ptvoice", PtVoice("A"));
  const std::string limit = Sjis(u8"登録できる音色は100個までです。");
  ExpectError("#voice@100 " + a, limit, 1);
  ExpectError("#voice@2147483647 " + a, limit, 1);
  ExpectError("#voice@99 " + a + "\n#voice " + a, limit, 2);
  // The file is looked for before the slot number is checked.
  ExpectError("#voice@100 missing.ptvoice", NotFound("missing.ptvoice"), 1);
}

}  // namespace
