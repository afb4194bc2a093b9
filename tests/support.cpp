/*
 * Builds the expected log lines by converting UTF-8 text to code page 932 with iconv, and wraps
 * files and temporary folders. It compiles a source through the library exports into a fresh
 * folder and collects the result code, the log lines and any written project. It parses a project
 * image back into its chunks and decoded events. Every written project is loaded by the player
 * check when the player is built. LibraryCopy opens a second copy of the shared library with
 * dlopen and reads the log through that copy's own exports.
 */
#include "support.h"

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#if QUAVERT_HAS_PLAYER
#include "render.h"
#endif

namespace qt {

namespace {

// Every compile also reads the user's configuration and the voice path of
// the environment: the tests run without those of whoever runs them.
const bool kNoUserConfiguration = [] {
  // The lambda runs once, during static initialisation, so this happens before any compile made
  // through these helpers; setenv's last argument 1 replaces a value the caller already has with a
  // folder that does not exist.
  unsetenv("QUAVERT_VOICE_PATH");
  setenv("XDG_CONFIG_HOME", "/nonexistent/quavert-tests", 1);
  return true;
}();

}  // namespace

namespace {

// text in one character set converted to another by iconv; a failure fails
// the running test.
std::string Convert(const std::string& text, const char* to, const char* from) {
  // iconv_open reports failure as (iconv_t)-1, not as null.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert from " << from << " to " << to;
    return {};
  }
  std::string in = text;
  // Three output bytes per input byte bound both directions: a one-byte half-width katakana in
  // code page 932 becomes three UTF-8 bytes, and a two-byte character becomes at most three. The
  // extra 4 keeps the buffer non-empty for empty input.
  std::string out(in.size() * 3 + 4, '\0');
  char* inp = in.data();
  size_t inLeft = in.size();
  char* outp = out.data();
  size_t outLeft = out.size();
  // On an unconvertible or invalid sequence the test fails, but the bytes converted so far are
  // still returned.
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1))
    ADD_FAILURE() << "not convertible from " << from << " to " << to << ": " << Hex(text);
  iconv_close(cd);
  // outLeft is the unused tail, so this keeps exactly the bytes iconv wrote.
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::string Sjis(const std::string& utf8) { return Convert(utf8, "CP932", "UTF-8"); }
std::string Utf8(const std::string& cp932) { return Convert(cp932, "UTF-8", "CP932"); }

// Copies the char8_t bytes into a std::string so u8 literals can be passed directly.
std::string Sjis(std::u8string_view utf8) { return Sjis(std::string(utf8.begin(), utf8.end())); }

// Only the fixed words are converted; message must already be code page 932, and the ASCII digits
// of the line number are the same bytes in both sets.
std::string HintLine(const std::string& message, int line) {
  return Sjis(u8"[ヒント] ") + message + " (" + std::to_string(line) + Sjis(u8"行目)");
}

std::string ErrorLine(const std::string& message, int line) {
  return Sjis(u8"[エラー] ") + message + " (" + std::to_string(line) + Sjis(u8"行目)");
}

std::string Hint(const std::string& utf8, int line) { return HintLine(Sjis(utf8), line); }
std::string Error(const std::string& utf8, int line) { return ErrorLine(Sjis(utf8), line); }

std::string Stray(int32_t value, int line) {
  return HintLine(Sjis(u8"突然の \"") + std::to_string(value) + Sjis(u8"\" です。"), line);
}
// bytes go in unconverted, so a test can name raw bytes that have no UTF-8 form.
std::string Stray(const std::string& bytes, int line) {
  return HintLine("\"" + bytes + Sjis(u8"\" を解釈できません。"), line);
}

// A file that cannot be opened gives an empty string rather than an error; callers such as the
// example test check for that.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A fatal assertion in a void helper returns only from this function; the calling test keeps
  // running.
  ASSERT_TRUE(out.good()) << path;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  // Any kind of entry counts, folders included.
  return stat(path.c_str(), &st) == 0;
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "quavert-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates the folder; if it fails, path_ keeps the
  // template and the test fails.
  if (mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
  std::filesystem::remove_all(path_, ec);
}

namespace {

// "a\r\nb\r\n" gives {"a", "b"}; empty text gives no lines; a tail without CR LF fails the test
// but is still kept.
std::vector<std::string> SplitLog(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "log text not ended by CR LF";
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// The export is handed one byte less than the buffer, and that last byte stays zero from the
// vector's fill, so strlen always stops inside the buffer. A text filling the whole capacity may
// be cut off, so the buffer grows fourfold and the call is repeated: 65535 characters in the first
// 65536-byte buffer trigger a retry with 262144 bytes.
std::string FetchLog(void (*get)(char*, int32_t)) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    get(buffer.data(), static_cast<int32_t>(buffer.size() - 1));
    const size_t n = std::strlen(buffer.data());
    if (n < buffer.size() - 1) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace

// The log of the library linked into the test program, not of a LibraryCopy.
std::string Log() { return FetchLog(QuavertGetErrorMessage); }

std::vector<std::string> LogLines() { return SplitLog(Log()); }

LibraryCopy::LibraryCopy(const std::string& folder) {
  const std::string copy = folder + "/libquavertc.so";
  std::filesystem::copy_file(std::filesystem::path(QUAVERT_BIN_DIR) / "libquavertc.so", copy,
                             std::filesystem::copy_options::overwrite_existing);
  // RTLD_LOCAL keeps the copy's symbols from standing in for the linked library's; RTLD_NOW
  // resolves them all at load.
  handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    ADD_FAILURE() << "dlopen: " << dlerror();
    return;
  }
  // dlsym gives null for a missing name; all four are checked together below. After a failed
  // dlopen every pointer stays null.
  Compile = reinterpret_cast<int32_t (*)(const char*, const char*)>(dlsym(handle_, "QuavertCompile"));
  GetErrorMessage = reinterpret_cast<void (*)(char*, int32_t)>(dlsym(handle_, "QuavertGetErrorMessage"));
  GetVersionString = reinterpret_cast<void (*)(char*, int32_t)>(dlsym(handle_, "QuavertGetVersionString"));
  SetErrorMessageOptions =
      reinterpret_cast<void (*)(int32_t)>(dlsym(handle_, "QuavertSetErrorMessageOptions"));
  if (!Compile || !GetErrorMessage || !GetVersionString || !SetErrorMessageOptions)
    ADD_FAILURE() << "an export is missing from the library copy";
}

LibraryCopy::~LibraryCopy() {
  if (handle_ != nullptr) dlclose(handle_);
}

// Reads the log through this copy's own export, which is separate from Log().
std::vector<std::string> LibraryCopy::LogLines() const { return SplitLog(FetchLog(GetErrorMessage)); }

namespace {

// With QUAVERT_SAVE_SOURCES set to a folder, every compiled text is kept
// there: the fuzzers' seed corpus is made of the tests' sources.
void SaveSource(const std::string& mml) {
  const char* folder = std::getenv("QUAVERT_SAVE_SOURCES");
  // An empty value counts as unset.
  if (folder == nullptr || *folder == '\0') return;
  // The file is named after the text's hash, so compiling the same source again rewrites the same
  // file.
  const size_t hash = std::hash<std::string>{}(mml);
  WriteFileBytes(std::string(folder) + "/" + std::to_string(hash) + ".mml", mml);
}

}  // namespace

namespace {

// The options are set before the compile and the log is read right after it, before another
// compile can replace it. The project is looked for as out.ptcop beside the out.mml path passed
// in, and read into memory before the TempDir removes the folder.
Outcome CompileUnchecked(const std::string& mml, int32_t options) {
  SaveSource(mml);
  TempDir dir;
  QuavertSetErrorMessageOptions(options);
  Outcome o;
  const std::string out = dir / "out.mml";
  o.result = QuavertCompile(out.c_str(), mml.c_str());
  o.lines = LogLines();
  const std::string file = dir / "out.ptcop";
  o.written = PathExists(file);
  if (o.written) o.file = ReadFileBytes(file);
  return o;
}

}  // namespace

Outcome Compile(const std::string& mml, int32_t options) {
  Outcome o = CompileUnchecked(mml, options);
  if (o.written) CheckWithPlayer(o.file);
  return o;
}

Outcome CompileMadeUpVoices(const std::string& mml, int32_t options) {
  Outcome o = CompileUnchecked(mml, options);
  if (o.written) CheckWithPlayerMadeUpVoices(o.file);
  return o;
}

std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.clock << ", u" << e.unit << ", k" << e.kind << ", " << e.value << "}";
}

// The key value is the note number times 256: A5, 96, gives 24576.
Event Key(int32_t clock, int noteNumber, int unit) { return {clock, unit, kKey, noteNumber * 256}; }
Event On(int32_t clock, int32_t gate, int unit) { return {clock, unit, kOn, gate}; }
Event Vel(int32_t clock, int32_t velocity, int unit) { return {clock, unit, kVelocity, velocity}; }

Events Note(int32_t clock, int noteNumber, int32_t on, int32_t velocity, int unit) {
  return {Key(clock, noteNumber, unit), On(clock, on, unit), Vel(clock, velocity, unit)};
}

// Wraps a single event in Events so it can be joined with Cat.
Events Ev(int32_t clock, int kind, int32_t value, int unit) { return {{clock, unit, kind, value}}; }

Events Cat(std::initializer_list<Events> parts) {
  Events all;
  for (const Events& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Little-endian: bytes 01 02 00 00 give 513. b.at throws std::out_of_range past the end.
int32_t Int32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b.at(at + i))) << (8 * i);
  return static_cast<int32_t>(v);
}

float FloatAt(const std::string& b, size_t at) {
  const int32_t bits = Int32At(b, at);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Lowest byte first, the inverse of Int32At: Le32(513) gives 01 02 00 00.
std::string Le32(int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  return std::string{static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                     static_cast<char>(u >> 24)};
}

std::string Le16(int v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }

std::string LeFloat(float v) {
  int32_t bits;
  std::memcpy(&bits, &v, 4);
  return Le32(bits);
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Upper-case pairs separated by spaces: bytes 0x01 0xAB give "01 AB".
std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Chunk layout: tag, 32-bit body size, body. ParseProject reads tags of eight bytes, so only an
// eight-character tag lines up.
std::string ChunkBytes(const std::string& tag, const std::string& body) {
  return tag + Le32(static_cast<int32_t>(body.size())) + body;
}

std::string NameField(const std::string& name) {
  // Longer names are cut to 16 bytes and shorter ones padded with zeros.
  std::string field = name.substr(0, 16);
  field.resize(16, '\0');
  return field;
}

std::string NameChunk(int32_t index, const std::string& name) {
  return ChunkBytes("assiWOIC", Le32(index) + NameField(name));
}

std::string PtvoiceChunk(const std::string& file) {
  // Eight zero bytes, the file's size, then the file; CheckWithPlayerMadeUpVoices keeps those
  // first eight bytes when it swaps the file.
  return ChunkBytes("matePTV ", std::string(8, '\0') + Le32(static_cast<int32_t>(file.size())) + file);
}

std::string EmptySlotChunk() {
  // The built-in voice: a pxtone voice image of 28 bytes.
  return PtvoiceChunk("PTVOICE-" + Le32(20060111) + Le32(12) +
                      Bytes({0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40, 0x00, 0x03, 0x01, 0x01, 0x00}));
}

const Chunk* Project::Find(const std::string& tag, size_t nth) const {
  for (const Chunk& c : chunks)
    if (c.tag == tag && nth-- == 0) return &c;
  return nullptr;
}

size_t Project::CountOf(const std::string& tag) const {
  size_t n = 0;
  for (const Chunk& c : chunks) n += c.tag == tag;
  return n;
}

namespace {

// Reads a variable-length value of up to five 7-bit groups.
int32_t ReadVar(const std::string& b, size_t& pos) {
  // Seven bits per byte, low group first; a set high bit means another byte follows, so 0x81 0x01
  // gives 1 + (1 << 7) = 129. After five bytes that all continue, the test fails and the bits read
  // so far are returned. pos ends past every byte read.
  uint32_t v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    const uint8_t byte = static_cast<uint8_t>(b.at(pos++));
    v |= static_cast<uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return static_cast<int32_t>(v);
  }
  ADD_FAILURE() << "variable-length value longer than five bytes";
  return static_cast<int32_t>(v);
}

}  // namespace

// Layout: a 16-byte signature, a 32-bit version, then chunks until pxtoneND. On each failure the
// chunks parsed so far are returned.
Project ParseProject(const std::string& b) {
  Project p;
  if (b.size() < 20) {
    ADD_FAILURE() << "project too short: " << b.size();
    return p;
  }
  p.signature = b.substr(0, 16);
  p.version = Int32At(b, 16);
  size_t pos = 20;
  while (pos < b.size()) {
    // A chunk header is the eight-byte tag plus a four-byte size.
    if (pos + 12 > b.size()) {
      ADD_FAILURE() << "truncated chunk header at " << pos;
      return p;
    }
    Chunk c;
    c.tag = b.substr(pos, 8);
    c.size = Int32At(b, pos + 8);
    pos += 12;
    // The event chunk is walked event by event instead of skipped by its size field. Each event is
    // a delta clock, a unit byte, a kind byte and a value, and body holds exactly the bytes the
    // events took.
    if (c.tag == "Event V5") {
      const size_t start = pos;
      const int32_t count = Int32At(b, pos);
      pos += 4;
      // Deltas add up to absolute clocks; unsigned arithmetic keeps a wrap defined.
      uint32_t clock = 0;
      for (int32_t i = 0; i < count; ++i) {
        clock += static_cast<uint32_t>(ReadVar(b, pos));
        Event e{};
        e.clock = static_cast<int32_t>(clock);
        e.unit = static_cast<uint8_t>(b.at(pos++));
        e.kind = static_cast<uint8_t>(b.at(pos++));
        e.value = ReadVar(b, pos);
        p.events.push_back(e);
      }
      c.body = b.substr(start, pos - start);
    } else {
      if (c.size < 0 || pos + static_cast<size_t>(c.size) > b.size()) {
        ADD_FAILURE() << "chunk " << c.tag << " overruns the file";
        return p;
      }
      c.body = b.substr(pos, static_cast<size_t>(c.size));
      pos += static_cast<size_t>(c.size);
    }
    p.chunks.push_back(c);
    // Parsing stops at the end chunk, and any bytes after it fail the test.
    if (c.tag == "pxtoneND") {
      EXPECT_EQ(pos, b.size()) << "bytes after the end chunk";
      break;
    }
  }
  return p;
}

namespace {

Project ExpectClean(const Outcome& o, const std::string& mml) {
  EXPECT_EQ(o.result, crOk) << mml;
  // The first line is shown only when there is one, so an empty log is never indexed.
  EXPECT_TRUE(o.lines.empty()) << mml << "\n" << (o.lines.empty() ? "" : o.lines[0]);
  return o.written ? ParseProject(o.file) : Project{};
}

}  // namespace

Project Clean(const std::string& mml) { return ExpectClean(Compile(mml), mml); }

Project CleanMadeUpVoices(const std::string& mml) { return ExpectClean(CompileMadeUpVoices(mml), mml); }

void ExpectError(const std::string& mml, const std::string& message, int line) {
  SCOPED_TRACE(mml);
  const Outcome o = Compile(mml);
  EXPECT_EQ(o.result, crCompileError);
  EXPECT_FALSE(o.written);
  EXPECT_EQ(o.lines, std::vector<std::string>{ErrorLine(message, line)});
}

void ExpectEvents(const std::vector<EventCase>& cases) {
  for (const EventCase& c : cases) {
    SCOPED_TRACE("mml: " + c.mml.substr(0, 80));
    const Outcome o = Compile(c.mml);
    EXPECT_EQ(o.result, crOk);
    EXPECT_EQ(o.lines, c.lines);
    // A fatal failure here leaves ExpectEvents, so the cases after it are not run.
    ASSERT_TRUE(o.written);
    EXPECT_EQ(ParseProject(o.file).events, c.events);
  }
}

void ExpectErrors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE("mml: " + c.mml.substr(0, 80));
    const Outcome o = Compile(c.mml);
    EXPECT_EQ(o.result, crCompileError);
    EXPECT_EQ(o.lines, std::vector<std::string>{c.line});
    EXPECT_FALSE(o.written);
  }
}

// --- every written project through the player ---
#if QUAVERT_HAS_PLAYER

void CheckWithPlayer(const std::string& project) {
  // One library for all the checks of a test program: its start-up costs
  // more than most loads.
  static player::Library library;
  try {
    // A low rate keeps the check cheap; every part of the mix still runs.
    const player::Format format{11025, 2};
    // The library is built on the first call and shared by every later check.
    player::Renderer renderer(library, project, format);
    // A project without voices is only loaded, not rendered.
    if (!renderer.HasVoices()) return;
    // One second of interleaved samples: 11025 times 2 gives 22050 values.
    std::vector<int16_t> second(static_cast<size_t>(format.rate * format.channels));
    renderer.Render(second);
  } catch (const player::LoadError& e) {
    ADD_FAILURE() << "the pxtone library refuses the written project: " << e.what();
  } catch (const player::LengthError&) {
    // Loaded; longer than the library can count in samples, so not rendered.
  }
}

// The 20-byte header is copied as is, and each chunk is rebuilt from the parsed one, so the voice
// chunks get real sounds while every other chunk keeps its written bytes.
void CheckWithPlayerMadeUpVoices(const std::string& project) {
  const std::string fixtures = QUAVERT_TEST_FIXTURES;
  const std::string ptvoice = ReadFileBytes(fixtures + "/sine.ptvoice");
  const std::string ptnoise = ReadFileBytes(fixtures + "/hat.ptnoise");
  const std::string ogg = ReadFileBytes(fixtures + "/sine441_m_11k.ogg");
  const Project parsed = ParseProject(project);
  std::string real = project.substr(0, 20);
  for (const Chunk& c : parsed.chunks) {
    std::string body = c.body;
    int32_t size = c.size;
    if (c.tag == "matePTV " && body.size() >= 12) {
      body = body.substr(0, 8) + Le32(static_cast<int32_t>(ptvoice.size())) + ptvoice;
    } else if (c.tag == "matePTN " && body.size() >= 16) {
      body = body.substr(0, 16) + ptnoise;
    } else if (c.tag == "mateOGGV" && body.size() >= 28) {
      // mono, 11025 Hz, 2200 samples
      body = body.substr(0, 12) + Le32(1) + Le32(11025) + Le32(2200) +
             Le32(static_cast<int32_t>(ogg.size())) + ogg;
    }
    // The size is recomputed only for a swapped body; every other chunk keeps the size it was
    // written with.
    if (body != c.body) size = static_cast<int32_t>(body.size());
    real += c.tag + Le32(size) + body;
  }
  CheckWithPlayer(real);
}

bool PlayerBuilt() { return true; }
std::string PlayerMissing() { return ""; }

#else

// No-op stubs, so Compile and its callers need no condition on the build.
void CheckWithPlayer(const std::string&) {}
void CheckWithPlayerMadeUpVoices(const std::string&) {}
bool PlayerBuilt() { return false; }
// QUAVERT_PLAYER_MISSING must expand to a string literal for this concatenation to compile.
std::string PlayerMissing() { return "no player in this build: " QUAVERT_PLAYER_MISSING; }

#endif

}  // namespace qt
