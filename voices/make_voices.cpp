// Makes the voice set from its parameters: each tonal voice a .ptvoice and
// each drum a .ptnoise, written by the pxtone library's own writers, so that
// the files are in the library's own format, byte for byte.
//
//   make_voices SET.jsonc FOLDER
//
// SET.jsonc is JSON with comments (voices/set.jsonc describes its fields);
// the files are written into FOLDER, each through a temporary beside it,
// once every one of them is made. A fault in the set is printed with its
// place ("voices[3].units[0].volume: ...") and ends the program with 1.
#include <pxtnMem.h>
#include <pxtnPulse_Noise.h>
#include <pxtnWoice.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A file image the library writes into: it seeks back to fill in sizes, so
// writes land at a position that seeks move.
struct Image {
  std::string bytes;
  size_t pos = 0;
};

bool NoRead(void*, void*, int32_t, int32_t) { return false; }

bool WriteImage(void* user, const void* data, int32_t size, int32_t count) {
  Image& image = *static_cast<Image*>(user);
  if (size < 0 || count < 0) return false;
  const size_t bytes = static_cast<size_t>(size) * static_cast<size_t>(count);
  if (image.pos + bytes > image.bytes.size()) image.bytes.resize(image.pos + bytes);
  std::memcpy(image.bytes.data() + image.pos, data, bytes);
  image.pos += bytes;
  return true;
}

bool SeekImage(void* user, int32_t mode, int32_t offset) {
  Image& image = *static_cast<Image*>(user);
  int64_t base = 0;
  switch (mode) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<int64_t>(image.pos); break;
    case SEEK_END: base = static_cast<int64_t>(image.bytes.size()); break;
    default: return false;
  }
  const int64_t to = base + offset;
  if (to < 0 || to > static_cast<int64_t>(image.bytes.size())) return false;
  image.pos = static_cast<size_t>(to);
  return true;
}

bool ImagePos(void* user, int32_t* pos) {
  *pos = static_cast<int32_t>(static_cast<Image*>(user)->pos);
  return true;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

int32_t IntIn(const json& j, const std::string& where, int32_t low, int32_t high) {
  if (!j.is_number_integer()) Fail(where, "an integer is wanted");
  const int64_t v = j.get<int64_t>();
  if (v < low || v > high) Fail(where, std::to_string(v) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int32_t>(v);
}

double RealIn(const json& j, const std::string& where, double low, double high) {
  if (!j.is_number()) Fail(where, "a number is wanted");
  const double v = j.get<double>();
  if (!(v >= low && v <= high)) Fail(where, "a number from " + std::to_string(low) + " to " + std::to_string(high) + " is wanted");
  return v;
}

// Pairs of integers, as [[x, y], ...], into memory the library owns and
// frees with the voice.
pxtnPOINT* Points(const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  void* memory = nullptr;
  if (!pxtnMem_zero_alloc(&memory, static_cast<uint32_t>(sizeof(pxtnPOINT) * (pairs.empty() ? 1 : pairs.size()))))
    throw std::bad_alloc();
  pxtnPOINT* points = static_cast<pxtnPOINT*>(memory);
  for (size_t i = 0; i < pairs.size(); ++i) points[i] = {pairs[i].first, pairs[i].second};
  return points;
}

std::vector<std::pair<int32_t, int32_t>> Pairs(const json& j, const std::string& where, int32_t xLow, int32_t xHigh,
                                               int32_t yLow, int32_t yHigh) {
  if (!j.is_array() || j.empty()) Fail(where, "a list of [x, y] pairs is wanted");
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!j[i].is_array() || j[i].size() != 2) Fail(at, "a pair [x, y] is wanted");
    pairs.emplace_back(IntIn(j[i][0], at + ".x", xLow, xHigh), IntIn(j[i][1], at + ".y", yLow, yHigh));
  }
  return pairs;
}

// One layer of a tonal voice: its wave, envelope, level and tuning.
void SetUnit(pxtnVOICEUNIT& vc, const json& unit, const json& set, const std::string& where) {
  vc.basic_key = IntIn(set.at("basic_key"), "basic_key", 0, 127) * 256;
  vc.volume = IntIn(unit.at("volume"), where + ".volume", 0, 128);
  vc.pan = unit.contains("pan") ? IntIn(unit["pan"], where + ".pan", 0, 128) : 64;
  // The set's tuning puts every voice at concert pitch; a layer may sit a
  // ratio above (a bell's partial) and a few cents off (a chorus).
  const double ratio = unit.contains("ratio") ? RealIn(unit["ratio"], where + ".ratio", 0.125, 16) : 1.0;
  const double cents = unit.contains("cents") ? RealIn(unit["cents"], where + ".cents", -100, 100) : 0.0;
  vc.tuning = static_cast<float>(RealIn(set.at("tuning"), "tuning", 0.5, 2) * ratio * std::exp2(cents / 1200));
  // A single cycle repeats while the note sounds; smooth ends do not click.
  vc.voice_flags = PTV_VOICEFLAG_WAVELOOP | PTV_VOICEFLAG_SMOOTH;
  vc.data_flags = PTV_DATAFLAG_WAVE;

  if (unit.contains("overtones")) {
    // Harmonic number and level as the library keeps them: a
    // harmonic's amplitude is its level divided by its number (128 each is
    // a sawtooth).
    const auto pairs = Pairs(unit["overtones"], where + ".overtones", 1, 256, -4096, 4096);
    vc.type = pxtnVOICE_Overtone;
    vc.wave.num = static_cast<int32_t>(pairs.size());
    vc.wave.points = Points(pairs);
  } else if (unit.contains("wave")) {
    // Corners of one cycle, x from 0 to the resolution, y from -128 to 127;
    // the library draws straight lines between them.
    const json& wave = unit["wave"];
    const int32_t reso = IntIn(wave.at("resolution"), where + ".wave.resolution", 2, 255);
    const auto pairs = Pairs(wave.at("points"), where + ".wave.points", 0, reso - 1, -128, 127);
    vc.type = pxtnVOICE_Coodinate;
    vc.wave.reso = reso;
    vc.wave.num = static_cast<int32_t>(pairs.size());
    vc.wave.points = Points(pairs);
  } else {
    Fail(where, "\"overtones\" or \"wave\" is wanted");
  }

  if (unit.contains("envelope")) {
    // Points of [milliseconds since the one before, level 0 to 128], held
    // at the last; then a fall to silence over "release" milliseconds once
    // the note ends.
    const json& env = unit["envelope"];
    auto pairs = Pairs(env.at("points"), where + ".envelope.points", 0, 60000, 0, 128);
    const int32_t release = IntIn(env.at("release"), where + ".envelope.release", 1, 60000);
    vc.envelope.fps = 1000;
    vc.envelope.head_num = static_cast<int32_t>(pairs.size());
    vc.envelope.body_num = 0;
    vc.envelope.tail_num = 1;
    pairs.emplace_back(release, 0);
    vc.envelope.points = Points(pairs);
    vc.data_flags |= PTV_DATAFLAG_ENVELOPE;
  }
}

std::string MakeVoice(const json& voice, const json& set, const std::string& where) {
  const json& units = voice.at("units");
  // A unit of a song plays at most two layers of a voice.
  if (!units.is_array() || units.empty() || units.size() > 2) Fail(where, "one or two units are wanted");
  pxtnWoice woice(NoRead, WriteImage, SeekImage, ImagePos);
  if (!woice.Voice_Allocate(static_cast<int32_t>(units.size()))) throw std::bad_alloc();
  for (size_t u = 0; u < units.size(); ++u)
    SetUnit(*woice.get_voice_variable(static_cast<int32_t>(u)), units[u], set, where + ".units[" + std::to_string(u) + "]");
  Image image;
  int32_t total = 0;
  if (!woice.PTV_Write(&image, &total)) Fail(where, "the library did not write the voice");
  return image.bytes;
}

const std::map<std::string, pxWAVETYPE> kWaves = {
    {"none", pxWAVETYPE_None},     {"sine", pxWAVETYPE_Sine},       {"saw", pxWAVETYPE_Saw},
    {"rect", pxWAVETYPE_Rect},     {"random", pxWAVETYPE_Random},   {"saw2", pxWAVETYPE_Saw2},
    {"rect2", pxWAVETYPE_Rect2},   {"tri", pxWAVETYPE_Tri},         {"rect3", pxWAVETYPE_Rect3},
    {"rect4", pxWAVETYPE_Rect4},   {"rect8", pxWAVETYPE_Rect8},     {"rect16", pxWAVETYPE_Rect16},
    {"saw3", pxWAVETYPE_Saw3},     {"saw4", pxWAVETYPE_Saw4},       {"saw6", pxWAVETYPE_Saw6},
    {"saw8", pxWAVETYPE_Saw8},
};

// An oscillator of a noise unit: the sound itself ("main"), or what bends
// its pitch ("pitch") or its level ("level"); absent is none.
pxNOISEDESIGN_OSCILLATOR Oscillator(const json& unit, const std::string& key, const std::string& where) {
  pxNOISEDESIGN_OSCILLATOR osc{};
  osc.type = pxWAVETYPE_None;
  if (!unit.contains(key)) return osc;
  const json& o = unit[key];
  const std::string at = where + "." + key;
  const std::string wave = o.at("wave").get<std::string>();
  const auto found = kWaves.find(wave);
  if (found == kWaves.end()) Fail(at + ".wave", "no wave is named " + wave);
  osc.type = found->second;
  osc.freq = static_cast<float>(RealIn(o.at("freq"), at + ".freq", 0, 44100));
  osc.volume = static_cast<float>(RealIn(o.at("volume"), at + ".volume", 0, 200));
  osc.offset = o.contains("offset") ? static_cast<float>(RealIn(o["offset"], at + ".offset", 0, 100)) : 0.0f;
  osc.b_rev = o.contains("reverse") && o["reverse"].get<bool>();
  return osc;
}

std::string MakeNoise(const json& noise, const std::string& where) {
  const json& units = noise.at("units");
  if (!units.is_array() || units.empty() || units.size() > 4) Fail(where, "one to four units are wanted");
  constexpr int32_t kEnvelopePoints = 3;  // the most a noise unit holds
  pxtnPulse_Noise design(NoRead, WriteImage, SeekImage, ImagePos);
  if (!design.Allocate(static_cast<int32_t>(units.size()), kEnvelopePoints)) throw std::bad_alloc();
  design.set_smp_num_44k(static_cast<int32_t>(std::lround(RealIn(noise.at("ms"), where + ".ms", 1, 10000) * 44.1)));
  for (size_t u = 0; u < units.size(); ++u) {
    const std::string at = where + ".units[" + std::to_string(u) + "]";
    const json& unit = units[u];
    pxNOISEDESIGN_UNIT& du = *design.get_unit(static_cast<int32_t>(u));
    du.bEnable = true;
    // Points of [milliseconds since the one before, level 0 to 100].
    const auto pairs = Pairs(unit.at("envelope"), at + ".envelope", 0, 10000, 0, 100);
    if (pairs.size() > kEnvelopePoints) Fail(at + ".envelope", "at most three points");
    du.enve_num = static_cast<int32_t>(pairs.size());
    for (size_t e = 0; e < pairs.size(); ++e) du.enves[e] = {pairs[e].first, pairs[e].second};
    du.pan = unit.contains("pan") ? IntIn(unit["pan"], at + ".pan", -100, 100) : 0;
    du.main = Oscillator(unit, "main", at);
    du.freq = Oscillator(unit, "pitch", at);
    du.volu = Oscillator(unit, "level", at);
  }
  Image image;
  if (!design.write(&image, nullptr)) Fail(where, "the library did not write the noise");
  return image.bytes;
}

void Save(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail(path.string(), "cannot be written");
  }
  std::filesystem::rename(temporary, path);
}

// A plain file name: the files land in one folder.
std::string FileName(const json& entry, const std::string& where, const std::string& extension) {
  const std::string name = entry.at("file").get<std::string>();
  if (name.find_first_of("/\\") != std::string::npos || name.size() <= extension.size() ||
      name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
    Fail(where + ".file", "a plain name ending in " + extension + " is wanted");
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_voices SET.jsonc FOLDER\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) Fail(argv[1], "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    const json set = json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
    // Every file is made before any is written: a set with a fault
    // leaves the folder as it was.
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    const json& voices = set.at("voices");
    for (size_t i = 0; i < voices.size(); ++i) {
      const std::string where = "voices[" + std::to_string(i) + "]";
      files.emplace_back(FileName(voices[i], where, ".ptvoice"), MakeVoice(voices[i], set, where));
    }
    const json& noises = set.at("noises");
    for (size_t i = 0; i < noises.size(); ++i) {
      const std::string where = "noises[" + std::to_string(i) + "]";
      files.emplace_back(FileName(noises[i], where, ".ptnoise"), MakeNoise(noises[i], where));
    }
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) Save(folder / name, bytes);
  } catch (const std::exception& e) {
    std::cerr << "make_voices: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
