// Helpers shared by the tests: code page 932 texts, temporary folders,
// compiling through the exports, and reading project files back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "quavert/quavert.h"

namespace qt {

// The code page 932 bytes of a UTF-8 text, converted by iconv: an
// independent check of the library's own message bytes.
std::string Sjis(const std::string& utf8);
std::string Sjis(std::u8string_view utf8);
// The UTF-8 text of code page 932 bytes, converted by iconv.
std::string Utf8(const std::string& cp932);

// "[ヒント] message (n行目)" and "[エラー] message (n行目)", message in code page 932.
std::string HintLine(const std::string& message, int line);
std::string ErrorLine(const std::string& message, int line);
// The same with the message given in UTF-8.
std::string Hint(const std::string& utf8, int line);
std::string Error(const std::string& utf8, int line);
// The hints for a stray number and for a byte without meaning.
std::string Stray(int32_t value, int line);
std::string Stray(const std::string& bytes, int line);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool PathExists(const std::string& path);

// A fresh folder, removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The whole message log of the last compile.
std::string Log();
// The log cut into its lines (CR LF removed).
std::vector<std::string> LogLines();

struct Outcome {
  int32_t result = -1;
  std::vector<std::string> lines;  // the log, one entry a line
  std::string file;                // bytes of the written project, "" if none
  bool written = false;
};

// Every project a test writes is also loaded by the pxtone playback library,
// the format's own reader, through the player: the load must succeed and a
// project with voices must render its first second. Without the player in
// the build the check is skipped. Fails the running test when the library
// refuses the project image or cannot render it.
void CheckWithPlayer(const std::string& project);

// A test that embeds made-up voice files (bytes behind a voice signature,
// not a sound) checks its project with each embedded file swapped for a real
// one of its kind: the chunks and fields the compiler wrote are loaded all
// the same, only the bytes copied verbatim from the test's file are not.
void CheckWithPlayerMadeUpVoices(const std::string& project);

// Whether the player is built; if not, why (for the tests that skip).
bool PlayerBuilt();
std::string PlayerMissing();

// Compiles mml into out.ptcop of a fresh folder with the given options
// (by default every suppressible line is left out). The written project is
// checked through the player (CheckWithPlayer).
Outcome Compile(const std::string& mml, int32_t options = 15);
// The same for a source whose voice files are made-up bytes, not sounds.
Outcome CompileMadeUpVoices(const std::string& mml, int32_t options = 15);

struct Event {
  int32_t clock;
  int unit;
  int kind;
  int32_t value;
  bool operator==(const Event&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Event& e);

using Events = std::vector<Event>;

// Event kinds as the project file numbers them.
constexpr int kOn = 1, kKey = 2, kPanVolume = 3, kVelocity = 4, kVolume = 5, kPortamento = 6,
              kVoiceNo = 12, kGroupNo = 13, kPanTime = 15;

// Note numbers of octave 5 (c = 27 + 12 * 5); a key is 256 a note number.
constexpr int C5 = 87, D5 = 89, E5 = 91, F5 = 92, G5 = 94, A5 = 96, B5 = 98;

Event Key(int32_t clock, int noteNumber, int unit = 0);
Event On(int32_t clock, int32_t gate, int unit = 0);
Event Vel(int32_t clock, int32_t velocity, int unit = 0);
// A note as it is written: key, on and velocity at one clock. The defaults
// are those of a fresh unit: a quarter of 480 clocks at gate 80 %.
Events Note(int32_t clock, int noteNumber, int32_t on = 384, int32_t velocity = 100, int unit = 0);
// One event of another kind.
Events Ev(int32_t clock, int kind, int32_t value, int unit = 0);
Events Cat(std::initializer_list<Events> parts);

struct Chunk {
  std::string tag;
  int32_t size;
  std::string body;
};

// A project file read back: its version word, chunks and decoded events.
struct Project {
  std::string signature;
  int32_t version = 0;
  std::vector<Chunk> chunks;
  std::vector<Event> events;  // absolute clocks
  const Chunk* Find(const std::string& tag, size_t nth = 0) const;
  size_t CountOf(const std::string& tag) const;
};
// Parses a project image; fails the running test on a malformed file.
Project ParseProject(const std::string& bytes);

// Compiles mml expecting success without a log line; the project read back.
Project Clean(const std::string& mml);
Project CleanMadeUpVoices(const std::string& mml);  // voice files made up
// Compiles mml expecting exactly the one error line, and no file.
void ExpectError(const std::string& mml, const std::string& message, int line = 1);

// A source that compiles, with its decoded events and its log lines.
struct EventCase {
  std::string mml;
  Events events;
  std::vector<std::string> lines = {};
};
void ExpectEvents(const std::vector<EventCase>& cases);

// A source that fails, with its one log line.
struct ErrorCase {
  std::string mml;
  std::string line;
};
void ExpectErrors(const std::vector<ErrorCase>& cases);

std::string Bytes(std::initializer_list<int> values);
// Bytes as hexadecimal pairs, for readable failures.
std::string Hex(std::string_view bytes);

// Chunks of the project file, built from their layouts.
std::string ChunkBytes(const std::string& tag, const std::string& body);
std::string NameField(const std::string& name);  // 16 bytes, zero-filled
std::string NameChunk(int32_t index, const std::string& name);
std::string PtvoiceChunk(const std::string& file);
std::string EmptySlotChunk();  // the built-in voice of a number without a file

int32_t Int32At(const std::string& bytes, size_t at);
float FloatAt(const std::string& bytes, size_t at);
std::string Le32(int32_t v);
std::string Le16(int v);
std::string LeFloat(float v);

// A private copy of the library in a folder of its own, loaded beside the
// linked one: its configuration file and voice folder are the test's alone.
class LibraryCopy {
 public:
  explicit LibraryCopy(const std::string& folder);  // copies libquavertc.so into folder
  ~LibraryCopy();
  LibraryCopy(const LibraryCopy&) = delete;
  LibraryCopy& operator=(const LibraryCopy&) = delete;

  int32_t (*Compile)(const char*, const char*) = nullptr;
  void (*GetErrorMessage)(char*, int32_t) = nullptr;
  void (*GetVersionString)(char*, int32_t) = nullptr;
  void (*SetErrorMessageOptions)(int32_t) = nullptr;

  std::vector<std::string> LogLines() const;

 private:
  void* handle_ = nullptr;
};

}  // namespace qt
