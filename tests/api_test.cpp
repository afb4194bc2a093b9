// The interface for tools: a compile in memory, its diagnostics with their
// places, its notes, its song, its two languages and two encodings, the
// caller's voices, and compiles on several threads at once.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support.h"

using namespace qt;

namespace {

// Takes the UTF-8 bytes of a u8 literal as plain chars, to compare with the library's char
// strings.
std::string U(std::u8string_view text) { return std::string(text.begin(), text.end()); }

struct ResultDeleter {
  void operator()(quavert_result* r) const { quavert_result_free(r); }
};
using Result = std::unique_ptr<quavert_result, ResultDeleter>;

// A null result is recorded as a test failure but is still returned, so the caller's later checks
// see null.
Result CompileText(const std::string& text, int language = QUAVERT_ENGLISH, int encoding = QUAVERT_UTF8,
           quavert_voice_reader reader = nullptr, void* context = nullptr, const char* folder = nullptr) {
  const quavert_options options{language, encoding, 15, folder, reader, context};
  Result r(quavert_compile(text.data(), text.size(), &options));
  EXPECT_NE(r, nullptr);
  return r;
}

std::vector<quavert_diagnostic> Diagnostics(const quavert_result* r) {
  std::vector<quavert_diagnostic> out;
  for (size_t i = 0; i < quavert_result_diagnostic_count(r); ++i) out.push_back(*quavert_result_diagnostic(r, i));
  return out;
}

std::vector<quavert_note> Notes(const quavert_result* r) {
  std::vector<quavert_note> out;
  for (size_t i = 0; i < quavert_result_note_count(r); ++i) out.push_back(*quavert_result_note(r, i));
  return out;
}

// Empty when the result holds no project, as after an error.
std::string Project(const quavert_result* r) {
  size_t size = 0;
  const unsigned char* bytes = quavert_result_project(r, &size);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
}

// --- places of hints and errors ---

struct PlaceCase {
  const char* name;
  std::string text;
  int severity;
  int line, column;
  size_t offset, length;
  std::string message;  // English
};

TEST(Api, EveryHintAndErrorStandsAtWhatRaisedIt) {
  const PlaceCase cases[] = {
      {"stray byte", "c ~ d", QUAVERT_HINT, 1, 3, 2, 1, "\"~\" means nothing here: remove it or fix its command."},
      {"stray number on line 2", "c\r\no 12", QUAVERT_HINT, 2, 3, 5, 2,
       "Number \"12\" means nothing here: remove it or the blank before it."},
      {"unit out of range", "c\nU50 d", QUAVERT_ERROR, 2, 1, 2, 3,
       "Units are numbered below 50: use a smaller unit number."},
      {"directive value out of range", "c\n#tempo 2000\nd", QUAVERT_ERROR, 2, 1, 2, 11,
       "Give a value from 1 to 1000."},  // 0.5 to 1000, rounded as the log shows them
      {"unknown directive", "#tempi 120", QUAVERT_HINT, 1, 1, 0, 10,
       "#tempi is not a directive of this version (0.9.6): check its spelling."},
      {"unknown voice", "c\n#voice nowhere.ptvoice", QUAVERT_ERROR, 2, 1, 2, 22,
       "Voice file nowhere.ptvoice not found: check its name and the voice folders."},
      {"repeat closed twice", "[2 c] d ]", QUAVERT_ERROR, 1, 9, 8, 1,
       "\"]\" closes no repeat: add its \"[\" or remove it."},
      {"comment open at the end", "c /* d\ne", QUAVERT_HINT, 2, 2, 8, 0,
       "A /* comment is still open at the end of the text: close it with */."},
      {"slur open at the end", "U3 c&", QUAVERT_HINT, 1, 6, 5, 0,
       "The slur of unit 3 is not ended: end it with a note without &."},
      {"after a double-byte character", "\xE3\x81\x82 ~", QUAVERT_HINT, 1, 3, 4, 1,
       "\"~\" means nothing here: remove it or fix its command."},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = CompileText(c.text);
    const std::vector<quavert_diagnostic> d = Diagnostics(r.get());
    ASSERT_FALSE(d.empty());
    const quavert_diagnostic& last = d.back();
    EXPECT_EQ(last.severity, c.severity);
    EXPECT_EQ(last.line, c.line);
    EXPECT_EQ(last.column, c.column);
    EXPECT_EQ(last.offset, c.offset);
    EXPECT_EQ(last.length, c.length);
    EXPECT_EQ(std::string(last.message), c.message);
    // Only an error sets status 1; a hint leaves it 0.
    EXPECT_EQ(quavert_result_status(r.get()), c.severity == QUAVERT_ERROR ? 1 : 0);
  }
}

TEST(Api, AVoiceNotFoundIsTheErrorOfItsLineAndWhatCameAfterIsGone) {
  // The voice is looked up after the text is read; the hint after it and the
  // later error stay out, as when the lookup stopped the reading there.
  // (Every suppressible line is left out: the log is the error's line.)
  const Result r = CompileText("#title x\n#voice nowhere.ptvoice\nc ~ U99", QUAVERT_JAPANESE, QUAVERT_CP932);
  const std::vector<quavert_diagnostic> d = Diagnostics(r.get());
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].line, 2);
  EXPECT_EQ(std::string(d[0].message), Sjis("nowhere.ptvoice が見つかりません。"));
  EXPECT_EQ(std::string(quavert_result_log(r.get())),
            Sjis("[エラー] nowhere.ptvoice が見つかりません。 (2行目)") + "\r\n");
  EXPECT_EQ(quavert_result_project(r.get(), nullptr), nullptr);
}

// --- notes ---

TEST(Api, NotesWithClocksKeysGatesAndPlacesRepeatsIncluded) {
  // Offsets: c 6, d 11, e 13, f 19. The repeated d and e keep their first places. Each quarter
  // note takes 480 clocks and sounds 384 of them; e's second pass ends at 2400, and r8 adds 240,
  // putting f at 2640. f&g sounds f's whole 480 plus g's 384, giving 864, at f's key (75 + 5
  // semitones = 80). v90 comes after every note, so each velocity stays 100.
  const std::string text = "o4 l4 c [2 d e] r8 f&g v90 M1";
  const Result r = CompileText(text);
  ASSERT_EQ(quavert_result_status(r.get()), 0);
  struct Expected {
    int32_t clock, length, key;
    int velocity;
    size_t offset;
  };
  const Expected expected[] = {
      {0, 384, 75 * 256, 100, 6},     {480, 384, 77 * 256, 100, 11}, {960, 384, 79 * 256, 100, 13},
      {1440, 384, 77 * 256, 100, 11}, {1920, 384, 79 * 256, 100, 13},
      {2640, 864, 80 * 256, 100, 19},  // f&g: one note from f's key to g's end
  };
  const std::vector<quavert_note> notes = Notes(r.get());
  ASSERT_EQ(notes.size(), std::size(expected));
  for (size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(notes[i].unit, 0);
    EXPECT_EQ(notes[i].clock, expected[i].clock);
    EXPECT_EQ(notes[i].length, expected[i].length);
    EXPECT_EQ(notes[i].key, expected[i].key);
    EXPECT_EQ(notes[i].velocity, expected[i].velocity);
    EXPECT_EQ(notes[i].offset, expected[i].offset);
    EXPECT_EQ(notes[i].line, 1);
    EXPECT_EQ(notes[i].column, static_cast<int>(expected[i].offset) + 1);
  }
  const quavert_song* song = quavert_result_song(r.get());
  EXPECT_EQ(song->timebase, 480);
  EXPECT_EQ(song->beats, 4);
  EXPECT_EQ(song->tempo, 120.0f);
  // The end of the last note's sound: 2640 + 864 = 3504.
  EXPECT_EQ(song->last_clock, 2640 + 864);
}

TEST(Api, ThePlacesOfManyNotesInBothEncodingsAndEveryLineEnd) {
  // Enough notes that their places are found from the lines' starts, with
  // each kind of line end; and the same song with a double-byte character
  // before each note, in each encoding, where they are counted in one walk.
  for (const std::string& prefix : {std::string(), U(u8"あ")}) {
    for (const int encoding : {QUAVERT_UTF8, QUAVERT_CP932}) {
      // Tells the four prefix and encoding runs apart in failure output.
      SCOPED_TRACE(prefix.size() * 2 + static_cast<size_t>(encoding));
      const std::string first = encoding == QUAVERT_UTF8 ? prefix : Sjis(prefix);
      std::string text;
      struct Where {
        int line, column;
        size_t offset;
      };
      std::vector<Where> expected;
      const char* const ends[] = {"\n", "\r\n", "\r"};
      // Line ends cycle by line % 3 through \n, \r\n and \r across 90 lines.
      for (int line = 1; line <= 90; ++line) {
        text += first + " ";
        // Taken before "c16" is appended, so it is the note's byte offset. With the prefix the
        // column is 3: the character counts as one column, whether it takes three bytes in UTF-8
        // or two in CP932.
        expected.push_back({line, prefix.empty() ? 2 : 3, text.size()});
        text += "c16";
        text += ends[line % 3];
      }
      const Result r = CompileText(text, QUAVERT_ENGLISH, encoding);
      const std::vector<quavert_note> notes = Notes(r.get());
      ASSERT_EQ(notes.size(), expected.size());
      for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].offset, expected[i].offset) << i;
        EXPECT_EQ(notes[i].line, expected[i].line) << i;
        EXPECT_EQ(notes[i].column, expected[i].column) << i;
      }
    }
  }
}

TEST(Api, NotesOfMutedUnitsAreLeftOutAndUnitsAreNamed) {
  // U2 is muted, so only units 0 and 1 keep notes and the unit count is 2. Unit 0 has no #unitname
  // and reads "unit00"; index 2 lies past the count and gives null. #loopstart 1 gives 1 × 480 × 4
  // = 1920 clocks, and #endmeasure 3 gives 5760.
  const Result r = CompileText("#unitname@1 bass\n#title Tune\nU0 c\nU1 d\nU2 e M2\n#loopstart 1\n#endmeasure 3");
  const std::vector<quavert_note> notes = Notes(r.get());
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].unit, 0);
  EXPECT_EQ(notes[1].unit, 1);
  EXPECT_EQ(notes[1].line, 4);
  EXPECT_EQ(notes[1].column, 4);
  EXPECT_EQ(quavert_result_unit_count(r.get()), 2);
  EXPECT_STREQ(quavert_result_unit_name(r.get(), 0), "unit00");
  EXPECT_STREQ(quavert_result_unit_name(r.get(), 1), "bass");
  EXPECT_EQ(quavert_result_unit_name(r.get(), 2), nullptr);
  EXPECT_STREQ(quavert_result_title(r.get()), "Tune");
  EXPECT_EQ(quavert_result_song(r.get())->loop_clock, 1920);
  EXPECT_EQ(quavert_result_song(r.get())->end_clock, 3 * 1920);
}

// --- languages and encodings ---

TEST(Api, JapaneseAndEnglishInBothEncodings) {
  const std::string hintJa = U(u8"\"~\" を解釈できません。");
  struct Case {
    int language, encoding;
    std::string message, log;
  };
  // The Japanese CP932 case is the UTF-8 text run through Sjis. The log's severity tag and line
  // suffix follow the language, and each log line ends in \r\n.
  const Case cases[] = {
      {QUAVERT_JAPANESE, QUAVERT_CP932, Sjis(hintJa), Sjis(U(u8"[ヒント] ") + hintJa + U(u8" (1行目)"))},
      {QUAVERT_JAPANESE, QUAVERT_UTF8, hintJa, U(u8"[ヒント] ") + hintJa + U(u8" (1行目)")},
      {QUAVERT_ENGLISH, QUAVERT_UTF8, "\"~\" means nothing here: remove it or fix its command.",
       "[hint] \"~\" means nothing here: remove it or fix its command. (line 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language * 2 + c.encoding);
    const Result r = CompileText("c ~", c.language, c.encoding);
    ASSERT_EQ(quavert_result_diagnostic_count(r.get()), 1u);
    EXPECT_EQ(std::string(quavert_result_diagnostic(r.get(), 0)->message), c.message);
    EXPECT_EQ(std::string(quavert_result_log(r.get())), c.log + "\r\n");
  }
}

TEST(Api, Utf8AndCodePage932TextsMakeTheSameProject) {
  const std::string utf8 = U(u8"#title 春の歌\n#comment ♪ですね\n#unitname メロディ\no4 c d e // 終わり\n");
  const Result a = CompileText(utf8, QUAVERT_JAPANESE, QUAVERT_UTF8);
  const Result b = CompileText(Sjis(utf8), QUAVERT_JAPANESE, QUAVERT_CP932);
  ASSERT_EQ(quavert_result_status(a.get()), 0);
  // The project bytes match whichever encoding the text came in, while the title is given back in
  // the input's encoding.
  EXPECT_EQ(Project(a.get()), Project(b.get()));
  EXPECT_EQ(std::string(quavert_result_title(a.get())), U(u8"春の歌"));
  EXPECT_EQ(std::string(quavert_result_title(b.get())), Sjis(U(u8"春の歌")));
  EXPECT_EQ(std::string(quavert_result_unit_name(a.get(), 0)), U(u8"メロディ"));
  EXPECT_STREQ(quavert_result_log(a.get()), "");  // every line suppressed, and no hint
  EXPECT_STREQ(quavert_result_log(b.get()), "");
}

TEST(Api, ACharacterCodePage932LacksIsFineInACommentAndAQuestionMarkInAValue) {
  // "é" is not in CP932. Inside a comment it raises nothing. In a #title value it raises a hint at
  // the directive's offset and is written as "?" ("caf?"). As a command it is skipped, and the
  // hint covers its 2 UTF-8 bytes at column 3.
  const std::string text = U(u8"// café ♪ in a comment: no hint\n#title café\nc é");
  const Result r = CompileText(text);
  ASSERT_EQ(quavert_result_status(r.get()), 0);
  const std::vector<quavert_diagnostic> d = Diagnostics(r.get());
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(std::string(d[0].message), U(u8"\"é\" is not in code page 932: it is written as \"?\"."));
  EXPECT_EQ(d[0].line, 2);
  EXPECT_EQ(d[0].offset, text.find("#title"));
  EXPECT_EQ(std::string(d[1].message), U(u8"\"é\" is skipped: write it inside a comment."));
  EXPECT_EQ(d[1].offset, text.rfind(U(u8"é")));
  EXPECT_EQ(d[1].length, 2u);
  EXPECT_EQ(d[1].column, 3);
  EXPECT_NE(Project(r.get()).find("caf?"), std::string::npos);
}

// --- the caller's voices ---

struct Voices {
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
};

// Records every name asked for. On a hit, data points into the map's string, which must outlive
// the compile; on a miss it returns 0 and leaves data and size untouched.
int ReadVoice(void* context, const char* name, const unsigned char** data, size_t* size) {
  Voices& voices = *static_cast<Voices*>(context);
  voices.asked.push_back(name);
  const auto found = voices.files.find(name);
  if (found == voices.files.end()) return 0;
  *data = reinterpret_cast<const unsigned char*>(found->second.data());
  *size = found->second.size();
  return 1;
}

TEST(Api, AVoiceReaderThatSuppliesAndOneThatRefuses) {
  const std::string voice = ReadFileBytes(std::string(QUAVERT_TEST_FIXTURES) + "/sine.ptvoice");
  Voices supplies{{{U(u8"音色/sine.ptvoice"), voice}}, {}};
  const std::string text = U(u8"#voice 音色/sine.ptvoice\n@0 c");
  // The reader is asked once, with the name exactly as written, and the voice's bytes appear
  // unchanged inside the project.
  const Result r = CompileText(text, QUAVERT_ENGLISH, QUAVERT_UTF8, ReadVoice, &supplies);
  ASSERT_EQ(quavert_result_status(r.get()), 0) << quavert_result_log(r.get());
  EXPECT_EQ(supplies.asked, std::vector<std::string>{U(u8"音色/sine.ptvoice")});
  const std::string project = Project(r.get());
  EXPECT_NE(project.find(voice), std::string::npos);
  CheckWithPlayer(project);

  Voices refuses;
  const Result none = CompileText(text, QUAVERT_ENGLISH, QUAVERT_UTF8, ReadVoice, &refuses);
  // A refusing reader gives the same error as a voice file not found, and status 1.
  EXPECT_EQ(quavert_result_status(none.get()), 1);
  ASSERT_EQ(quavert_result_diagnostic_count(none.get()), 1u);
  EXPECT_EQ(std::string(quavert_result_diagnostic(none.get(), 0)->message),
            U(u8"Voice file 音色/sine.ptvoice not found: check its name and the voice folders."));
}

TEST(Api, TheSongsFolderFindsItsVoices) {
  TempDir dir;
  WriteFileBytes(dir / "lead.ptvoice", ReadFileBytes(std::string(QUAVERT_TEST_FIXTURES) + "/sine.ptvoice"));
  // The folder option resolves a relative voice name there; without it, the same text fails.
  const Result with = CompileText("#voice lead.ptvoice\nc", QUAVERT_ENGLISH, QUAVERT_UTF8, nullptr, nullptr, dir.Path().c_str());
  EXPECT_EQ(quavert_result_status(with.get()), 0) << quavert_result_log(with.get());
  const Result without = CompileText("#voice lead.ptvoice\nc");
  EXPECT_EQ(quavert_result_status(without.get()), 1);
}

// --- the project's name and its save ---

TEST(Api, ProjectNameAndSave) {
  char name[64];
  // The return is the full length needed. "dir.x" keeps its dot because only the extension after
  // the last separator is replaced.
  EXPECT_EQ(quavert_project_name(U(u8"dir.x/café.mml").c_str(), QUAVERT_UTF8, name, sizeof name),
            U(u8"dir.x/café.ptcop").size());
  EXPECT_EQ(std::string(name), U(u8"dir.x/café.ptcop"));
  // In code page 932 the second byte of a character is no separator.
  const std::string table = Sjis(U(u8"表"));  // 0x95 0x5C
  quavert_project_name((table + ".mml").c_str(), QUAVERT_CP932, name, sizeof name);
  EXPECT_EQ(std::string(name), table + ".ptcop");
  // "song.ptcop" needs 10 bytes; a 4-byte buffer gets "son" and its NUL, and the return stays 10.
  EXPECT_EQ(quavert_project_name("song.mml", QUAVERT_UTF8, name, 4), 10u);
  EXPECT_STREQ(name, "son");

  TempDir dir;
  const quavert_options options{QUAVERT_ENGLISH, QUAVERT_UTF8, 1 | 2 | 8, nullptr, nullptr, nullptr};
  const std::string text = "c d e";
  Result r(quavert_compile(text.data(), text.size(), &options));
  const std::string path = dir / U(u8"café.ptcop");
  // Returns 0 and writes exactly the project. The third argument is the name the log shows.
  EXPECT_EQ(quavert_result_save(r.get(), path.c_str(), U(u8"café.ptcop").c_str()), 0);
  EXPECT_EQ(ReadFileBytes(path), Project(r.get()));
  EXPECT_EQ(std::string(quavert_result_log(r.get())), U(u8"Wrote café.ptcop.\r\n"));
  // A missing folder returns 2; saving a compile that failed returns 1.
  EXPECT_EQ(quavert_result_save(r.get(), (dir / "no/such/folder.ptcop").c_str(), nullptr), 2);

  const std::string broken = "U99";
  Result failed(quavert_compile(broken.data(), broken.size(), &options));
  EXPECT_EQ(quavert_result_save(failed.get(), path.c_str(), nullptr), 1);
}

// --- several compiles at once ---

TEST(Api, EightThreadsCompilingAtOnceMakeWhatOneAfterAnotherMakes) {
  std::vector<std::string> songs;
  for (int i = 0; i < 8; ++i)
    songs.push_back("#title song " + std::to_string(i) + "\n#tempo " + std::to_string(100 + i) + "\nU" +
                    std::to_string(i) + " o4 [" + std::to_string(20 + i) + " c d e f g ~ ] x\n");
  struct Made {
    std::string project, log;
    std::vector<std::string> messages;
    size_t notes = 0;
  };
  const auto make = [](const std::string& text, int language) {
    const quavert_options options{language, QUAVERT_UTF8, 0, nullptr, nullptr, nullptr};
    Result r(quavert_compile(text.data(), text.size(), &options));
    Made m{Project(r.get()), quavert_result_log(r.get()), {}, quavert_result_note_count(r.get())};
    for (size_t d = 0; d < quavert_result_diagnostic_count(r.get()); ++d)
      m.messages.push_back(quavert_result_diagnostic(r.get(), d)->message);
    // The elapsed time differs from run to run.
    m.log.erase(m.log.rfind("\r\n", m.log.size() - 3));
    return m;
  };
  std::vector<Made> alone;
  for (size_t i = 0; i < songs.size(); ++i) alone.push_back(make(songs[i], static_cast<int>(i % 2)));
  std::vector<Made> together(songs.size());
  {
    // The jthreads join at the end of this block, so together is complete before it is compared.
    // Each thread writes only its own element, and 20 rounds each keep the compiles overlapping.
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < songs.size(); ++i)
      threads.emplace_back([&, i] {
        for (int round = 0; round < 20; ++round) together[i] = make(songs[i], static_cast<int>(i % 2));
      });
  }
  for (size_t i = 0; i < songs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(alone[i].project.empty());
    EXPECT_EQ(together[i].project, alone[i].project);
    EXPECT_EQ(together[i].log, alone[i].log);
    EXPECT_EQ(together[i].messages, alone[i].messages);
    EXPECT_EQ(together[i].notes, alone[i].notes);
  }
}

}  // namespace
