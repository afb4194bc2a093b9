// Prints what quavert_compile gives for each source, one JSON object a line,
// so that the browser module's tests can compare their compiles with the
// native library's:
//   compile_dump [--language en|ja] [--encoding utf-8|cp932] VOICE_FOLDERS SOURCE...
// Sources are compiled without the elapsed-time log line, in English and
// UTF-8 unless the options say otherwise. Voices are read by their file
// name from the first of VOICE_FOLDERS (separated by ':') that has it, as
// the module's built-in voices are. Bytes (project, log, messages, names)
// are printed in hex.
#include <quavert/quavert.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;

std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string Hex(const char* text) { return text == nullptr ? std::string() : Hex(std::string_view(text)); }

// Regular files only: a voice named "." or ".." is no file of a folder.
bool ReadFile(const std::string& path, std::string& out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The voices of some folders, by file name.
struct Voices {
  std::vector<std::string> folders;
  std::map<std::string, std::string> loaded;
};

int ReadVoice(void* context, const char* name, const unsigned char** data, size_t* size) {
  Voices& voices = *static_cast<Voices*>(context);
  std::string base = name;
  const size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base.erase(0, slash + 1);
  if (base.empty()) return 0;
  auto it = voices.loaded.find(base);
  for (size_t i = 0; it == voices.loaded.end() && i < voices.folders.size(); ++i) {
    std::string bytes;
    if (ReadFile(voices.folders[i] + "/" + base, bytes)) it = voices.loaded.emplace(base, std::move(bytes)).first;
  }
  if (it == voices.loaded.end()) return 0;
  *data = reinterpret_cast<const unsigned char*>(it->second.data());
  *size = it->second.size();
  return 1;
}

json Dump(const quavert_result* result) {
  json out;
  out["ok"] = quavert_result_status(result) == 0;
  size_t size = 0;
  const unsigned char* project = quavert_result_project(result, &size);
  out["project"] = project == nullptr ? json(nullptr) : json(Hex({reinterpret_cast<const char*>(project), size}));
  json diagnostics = json::array();
  for (size_t i = 0; i < quavert_result_diagnostic_count(result); ++i) {
    const quavert_diagnostic& d = *quavert_result_diagnostic(result, i);
    diagnostics.push_back({{"severity", d.severity == QUAVERT_HINT ? "hint" : "error"},
                           {"line", d.line},
                           {"column", d.column},
                           {"offset", d.offset},
                           {"length", d.length},
                           {"message", Hex(d.message)}});
  }
  out["diagnostics"] = diagnostics;
  json notes = json::array();
  for (size_t i = 0; i < quavert_result_note_count(result); ++i) {
    const quavert_note& n = *quavert_result_note(result, i);
    notes.push_back({n.unit, n.clock, n.length, n.key, n.velocity, n.line, n.column, n.offset});
  }
  out["notes"] = notes;
  const quavert_song& song = *quavert_result_song(result);
  out["song"] = {{"timebase", song.timebase}, {"beats", song.beats},         {"tempo", song.tempo},
                 {"loopClock", song.loop_clock}, {"endClock", song.end_clock}, {"lastClock", song.last_clock}};
  out["log"] = Hex(quavert_result_log(result));
  out["title"] = Hex(quavert_result_title(result));
  json units = json::array();
  for (int u = 0; u < quavert_result_unit_count(result); ++u) units.push_back(Hex(quavert_result_unit_name(result, u)));
  out["units"] = units;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int language = QUAVERT_ENGLISH;
  int encoding = QUAVERT_UTF8;
  int first = 1;
  for (; first + 1 < argc; first += 2) {
    const std::string option = argv[first];
    const std::string value = argv[first + 1];
    if (option == "--language" && (value == "en" || value == "ja"))
      language = value == "ja" ? QUAVERT_JAPANESE : QUAVERT_ENGLISH;
    else if (option == "--encoding" && (value == "utf-8" || value == "cp932"))
      encoding = value == "cp932" ? QUAVERT_CP932 : QUAVERT_UTF8;
    else
      break;
  }
  if (argc - first < 1 || argv[first][0] == '-') {
    std::cerr << "usage: compile_dump [--language en|ja] [--encoding utf-8|cp932] VOICE_FOLDERS SOURCE...\n";
    return 1;
  }
  Voices voices;
  std::string folders = argv[first];
  for (size_t at = 0; at <= folders.size();) {
    const size_t colon = std::min(folders.find(':', at), folders.size());
    voices.folders.push_back(folders.substr(at, colon - at));
    at = colon + 1;
  }
  const quavert_options options{language, encoding, emoSuppressElapsedTime, nullptr, ReadVoice, &voices};
  for (int i = first + 1; i < argc; ++i) {
    std::string text;
    if (!ReadFile(argv[i], text)) {
      std::cerr << "compile_dump: cannot read " << argv[i] << "\n";
      return 1;
    }
    const std::unique_ptr<quavert_result, decltype(&quavert_result_free)> result(
        quavert_compile(text.data(), text.size(), &options), &quavert_result_free);
    if (result == nullptr) return 1;
    json line = Dump(result.get());
    line["file"] = argv[i];
    std::cout << line.dump() << '\n';
  }
  return 0;
}
