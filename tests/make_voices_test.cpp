// make_voices, the program that makes the voice set: what it writes is read
// back by the pxtone library's own readers with every parameter as the set
// gave it, and a set it cannot make stops it with the place of the fault,
// writing nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <string>
#include <vector>

#include "support.h"
#if QUAVERT_HAS_PLAYER && QUAVERT_HAS_VOICE_SET
#include <pxtnPulse_Noise.h>
#include <pxtnWoice.h>
#endif

using namespace qt;

namespace {

#if QUAVERT_HAS_PLAYER && QUAVERT_HAS_VOICE_SET

// A file's bytes for the library's readers.
struct Image {
  // The whole file.
  std::string bytes;
  // Where the next read starts; only successful reads move it.
  size_t pos = 0;
};

// Copies size × count bytes and moves on. A negative size or count, or a read past the end,
// returns false without moving, so a short file fails the library's read.
bool ReadImage(void* user, void* out, int32_t size, int32_t count) {
  Image& image = *static_cast<Image*>(user);
  const size_t bytes = static_cast<size_t>(size) * static_cast<size_t>(count);
  if (size < 0 || count < 0 || bytes > image.bytes.size() - image.pos) return false;
  std::memcpy(out, image.bytes.data() + image.pos, bytes);
  image.pos += bytes;
  return true;
}
// The readers should never write.
bool NoWrite(void*, const void*, int32_t, int32_t) { return false; }
// Seeking always fails.
bool NoSeek(void*, int32_t, int32_t) { return false; }
// Lets the library ask how far it has read.
bool ImagePos(void* user, int32_t* pos) {
  *pos = static_cast<int32_t>(static_cast<Image*>(user)->pos);
  return true;
}

struct Ran {
  // The exit status, or -1 when the program did not exit normally.
  int status = -1;
  // All it wrote to standard error.
  std::string errors;
};

// make_voices on a set given as text, into folder/out.
Ran MakeVoices(const TempDir& dir, const std::string& set) {
  WriteFileBytes(dir / "set.jsonc", set);
  // The set file and the output folder are passed in single quotes, and standard error goes to a
  // file in the same folder.
  const std::string command = std::string("'") + QUAVERT_MAKE_VOICES + "' '" + (dir / "set.jsonc") + "' '" +
                              (dir / "out") + "' 2>'" + (dir / "errors") + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir / "errors")};
}

// The start of every set: basic_key and tuning are shared by all its voices. The object is left
// open so each test can append its voices and noises.
const std::string kHead = "{\"basic_key\": 45, \"tuning\": 0.5,\n";

TEST(MakeVoices, WritesWhatTheLibraryReadsBack) {
  TempDir dir;
  const Ran run = MakeVoices(dir, kHead + R"(
    // comments are allowed
    "voices": [
      {"file": "two.ptvoice", "units": [
        {"volume": 40, "pan": 20, "overtones": [[1, 128], [3, -40]],
         "envelope": {"points": [[0, 0], [5, 128], [300, 64]], "release": 120}},
        {"volume": 7, "ratio": 3, "cents": 12, "wave": {"resolution": 20, "points": [[0, 0], [5, 127], [15, -128]]}}
      ]}
    ],
    "noises": [
      {"file": "hit.ptnoise", "ms": 100, "units": [
        {"envelope": [[0, 100], [40, 0]], "pan": -30,
         "main": {"wave": "sine", "freq": 120.5, "volume": 80, "offset": 25, "reverse": true},
         "pitch": {"wave": "saw", "freq": 2, "volume": 40}},
        {"envelope": [[10, 0], [1, 90], [30, 0]], "main": {"wave": "random", "freq": 44100, "volume": 150},
         "level": {"wave": "rect4", "freq": 50, "volume": 60}}
      ]}
    ]
  })");
  // Only exit status 0 with nothing on standard error counts as success.
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");

  Image voiceFile{ReadFileBytes(dir / "out/two.ptvoice")};
  pxtnWoice woice(ReadImage, NoWrite, NoSeek, ImagePos);
  ASSERT_EQ(woice.read(&voiceFile, pxtnWOICE_PTV), pxtnOK);
  // The reader must consume the file exactly: no trailing bytes.
  EXPECT_EQ(voiceFile.pos, voiceFile.bytes.size());
  ASSERT_EQ(woice.get_voice_num(), 2);
  const pxtnVOICEUNIT& a = *woice.get_voice(0);
  // The set's basic_key 45 is stored times 256.
  EXPECT_EQ(a.basic_key, 45 * 256);
  EXPECT_EQ(a.volume, 40);
  EXPECT_EQ(a.pan, 20);
  EXPECT_FLOAT_EQ(a.tuning, 0.5f);
  // Wave looping and smoothing are set although the set does not ask for them.
  EXPECT_EQ(a.voice_flags, static_cast<uint32_t>(PTV_VOICEFLAG_WAVELOOP | PTV_VOICEFLAG_SMOOTH));
  EXPECT_EQ(a.data_flags, static_cast<uint32_t>(PTV_DATAFLAG_WAVE | PTV_DATAFLAG_ENVELOPE));
  EXPECT_EQ(a.type, pxtnVOICE_Overtone);
  ASSERT_EQ(a.wave.num, 2);
  EXPECT_EQ(a.wave.points[1].x, 3);
  EXPECT_EQ(a.wave.points[1].y, -40);
  // The envelope is written at 1000 points per second, so the set's x values are kept as given.
  EXPECT_EQ(a.envelope.fps, 1000);
  ASSERT_EQ(a.envelope.head_num, 3);
  EXPECT_EQ(a.envelope.body_num, 0);
  // The three points are head points and the release is the one tail point, whose x is the
  // release, 120.
  ASSERT_EQ(a.envelope.tail_num, 1);
  EXPECT_EQ(a.envelope.points[2].x, 300);
  EXPECT_EQ(a.envelope.points[2].y, 64);
  EXPECT_EQ(a.envelope.points[3].x, 120);  // the release
  const pxtnVOICEUNIT& b = *woice.get_voice(1);
  // A unit without "pan" gets 64.
  EXPECT_EQ(b.pan, 64);
  // The tuning multiplies the set's 0.5 by the ratio 3 and by 2^(12/1200) for 12 cents, about
  // 1.51.
  EXPECT_FLOAT_EQ(b.tuning, static_cast<float>(0.5 * 3 * std::exp2(12.0 / 1200)));
  EXPECT_EQ(b.data_flags, static_cast<uint32_t>(PTV_DATAFLAG_WAVE));
  EXPECT_EQ(b.type, pxtnVOICE_Coodinate);
  EXPECT_EQ(b.wave.reso, 20);
  ASSERT_EQ(b.wave.num, 3);
  EXPECT_EQ(b.wave.points[2].x, 15);
  EXPECT_EQ(b.wave.points[2].y, -128);

  Image noiseFile{ReadFileBytes(dir / "out/hit.ptnoise")};
  pxtnPulse_Noise noise(ReadImage, NoWrite, NoSeek, ImagePos);
  ASSERT_EQ(noise.read(&noiseFile), pxtnOK);
  EXPECT_EQ(noiseFile.pos, noiseFile.bytes.size());
  // 100 ms at 44100 samples a second is 4410 samples.
  EXPECT_EQ(noise.get_smp_num_44k(), 4410);
  ASSERT_EQ(noise.get_unit_num(), 2);
  const pxNOISEDESIGN_UNIT& one = *noise.get_unit(0);
  ASSERT_EQ(one.enve_num, 2);
  EXPECT_EQ(one.enves[1].x, 40);
  EXPECT_EQ(one.pan, -30);
  EXPECT_EQ(one.main.type, pxWAVETYPE_Sine);
  EXPECT_FLOAT_EQ(one.main.freq, 120.5f);
  EXPECT_FLOAT_EQ(one.main.volume, 80);
  EXPECT_FLOAT_EQ(one.main.offset, 25);
  EXPECT_TRUE(one.main.b_rev);
  EXPECT_EQ(one.freq.type, pxWAVETYPE_Saw);
  EXPECT_FLOAT_EQ(one.freq.volume, 40);
  EXPECT_EQ(one.volu.type, pxWAVETYPE_None);
  const pxNOISEDESIGN_UNIT& two = *noise.get_unit(1);
  ASSERT_EQ(two.enve_num, 3);
  // Envelope points keep the set's order and values, even when a later x is smaller.
  EXPECT_EQ(two.enves[0].x, 10);
  EXPECT_EQ(two.enves[1].y, 90);
  EXPECT_EQ(two.main.type, pxWAVETYPE_Random);
  EXPECT_FLOAT_EQ(two.main.volume, 150);
  EXPECT_EQ(two.volu.type, pxWAVETYPE_Rect4);
  EXPECT_EQ(two.freq.type, pxWAVETYPE_None);
}

TEST(MakeVoices, RefusesWhatItCannotMake) {
  // A valid unit, repeated in the cases that only count units.
  const std::string unit = R"({"volume": 40, "overtones": [[1, 128]]})";
  // Wraps a units list into a set with one voice and no noises; the next lambda does the same with
  // one noise.
  const auto voice = [&](const std::string& u) {
    return kHead + R"("voices": [{"file": "v.ptvoice", "units": [)" + u + R"(]}], "noises": []})";
  };
  const auto noise = [&](const std::string& u) {
    return kHead + R"("voices": [], "noises": [{"file": "n.ptnoise", "ms": 100, "units": [)" + u + "]}]}";
  };
  // A valid noise unit.
  const std::string hit = R"({"envelope": [[0, 100]], "main": {"wave": "sine", "freq": 100, "volume": 100}})";
  const struct {
    std::string set;
    std::string message;  // a part of the line it prints
  } cases[] = {
      {"{\"voices\": [", "parse error"},
      {voice(""), "voices[0]: one or two units are wanted"},
      {voice(unit + "," + unit + "," + unit), "voices[0]: one or two units are wanted"},
      {voice(R"({"volume": 129, "overtones": [[1, 128]]})"), "voices[0].units[0].volume: 129 is outside 0 to 128"},
      {voice(R"({"volume": 40})"), "voices[0].units[0]: \"overtones\" or \"wave\" is wanted"},
      {voice(R"({"volume": 40, "overtones": [[0, 128]]})"), "voices[0].units[0].overtones[0].x: 0 is outside 1 to 256"},
      {voice(R"({"volume": 40, "overtones": [[1]]})"), "voices[0].units[0].overtones[0]: a pair [x, y] is wanted"},
      {voice(R"({"volume": 40, "wave": {"resolution": 300, "points": [[0, 0]]}})"),
       "voices[0].units[0].wave.resolution: 300 is outside 2 to 255"},
      {voice(R"({"volume": 40, "overtones": [[1, 128]], "envelope": {"points": [[0, 0]]}})"), "release"},
      {voice(R"({"volume": 40, "ratio": 0, "overtones": [[1, 128]]})"), "voices[0].units[0].ratio"},
      {noise(hit + "," + hit + "," + hit + "," + hit + "," + hit), "noises[0]: one to four units are wanted"},
      {noise(R"({"envelope": [[0, 100], [1, 1], [1, 1], [1, 0]], "main": {"wave": "sine", "freq": 100, "volume": 100}})"),
       "noises[0].units[0].envelope: at most three points"},
      {noise(R"({"envelope": [[0, 100]], "main": {"wave": "hum", "freq": 100, "volume": 100}})"),
       "noises[0].units[0].main.wave: no wave is named hum"},
      {noise(R"({"envelope": [[0, 100]], "main": {"wave": "sine", "freq": 100, "volume": 201}})"),
       "noises[0].units[0].main.volume"},
      {kHead + R"("voices": [{"file": "../v.ptvoice", "units": [)" + unit + R"(]}], "noises": []})",
       "voices[0].file: a plain name ending in .ptvoice is wanted"},
      {kHead + R"("voices": [], "noises": [{"file": "n.ptvoice", "ms": 100, "units": [)" + hit + "]}]}",
       "noises[0].file: a plain name ending in .ptnoise is wanted"},
  };
  // Each case gets its own folder, so no output can be left over from another case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    TempDir dir;
    const Ran run = MakeVoices(dir, c.set);
    EXPECT_EQ(run.status, 1);
    // The message must begin with "make_voices: ".
    EXPECT_EQ(run.errors.rfind("make_voices: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    // A refused set must leave no voice or noise file behind.
    EXPECT_FALSE(PathExists(dir / "out/v.ptvoice"));
    EXPECT_FALSE(PathExists(dir / "out/n.ptnoise"));
  }
}

#else

// Stands in when make_voices or the player is not built, and is skipped with the reason.
TEST(MakeVoices, NeedsTheSet) {
#if !QUAVERT_HAS_PLAYER
  GTEST_SKIP() << PlayerMissing();
#else
  GTEST_SKIP() << "make_voices is not built: " << QUAVERT_VOICE_SET_MISSING;
#endif
}

#endif

}  // namespace
