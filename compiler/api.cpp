// The interface for tools: quavert_compile and its result. Every failure is
// caught here or in the compile; no exception crosses into the caller.
#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compile.h"
#include "platform.h"
#include "wrapping.h"
#include "quavert/quavert.h"

// Everything one compile made, in the forms the accessors give.
struct quavert_result {
  quavert::Compiled Compiled;
  std::vector<quavert_diagnostic> Diagnostics;
  std::vector<quavert_note> Notes;
  quavert_song Song{};
  std::vector<std::string> UnitNames;
  std::string Log;
};

namespace {

using quavert::Compiled;

// The line and column of each diagnostic's and note's offset: in a text of
// single-byte characters from where its line starts, else counted once for
// every different offset, in one walk through the text. A diagnostic keeps
// the line the log names.
void Describe(quavert_result& r) {
  const Compiled& c = r.Compiled;
  const std::vector<quavert::Event>& events = c.Song.Events.Items();
  struct Position {
    int line, column;
  };
  std::function<Position(size_t)> positionOf;
  const std::string_view text = c.Text;
  std::vector<size_t> lineStarts{0};  // of a text whose every character is one byte
  std::vector<size_t> offsets;        // else: every offset asked for, in order
  std::vector<Position> positions;
  const bool singleBytes = c.Utf8 ? quavert::IsAscii(text)
                                  : std::none_of(text.begin(), text.end(), [](char b) {
                                      return quavert::IsLeadByte(static_cast<uint8_t>(b));
                                    });
  if (singleBytes) {
    // CR LF, CR and LF each end one line.
    for (size_t at = 0; at < text.size(); ++at)
      if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')))
        lineStarts.push_back(at + 1);
    positionOf = [&](size_t offset) {
      offset = std::min(offset, text.size());
      const size_t line = static_cast<size_t>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) -
                                              lineStarts.begin());
      return Position{static_cast<int>(line), static_cast<int>(offset - lineStarts[line - 1]) + 1};
    };
  } else {
    // Every different offset once, in one walk through the text.
    for (const quavert::Diagnostic& d : c.Log.Diagnostics()) offsets.push_back(d.Where.Offset);
    for (const quavert::Event& e : events)
      if (e.Kind == quavert::kNote && !c.Song.Muted[e.Unit]) offsets.push_back(e.Offset);
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    positions.resize(offsets.size());
    size_t at = 0;
    Position here{1, 1};
    for (size_t i = 0; i < offsets.size(); ++i) {
      const size_t target = std::min(offsets[i], text.size());
      while (at < target) {
        const char b = text[at];
        if (b == '\n' || b == '\r') {
          at += b == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
          here = {here.line + 1, 1};
          continue;
        }
        size_t step = 1;
        if (c.Utf8)
          step = std::max<size_t>(quavert::Utf8Length(text.substr(at, 4)), 1);
        else if (quavert::IsLeadByte(static_cast<uint8_t>(b)) && at + 1 < text.size() && text[at + 1] != '\n' &&
                 text[at + 1] != '\r')
          step = 2;
        at += step;
        ++here.column;
      }
      positions[i] = here;
    }
    positionOf = [&](size_t offset) {
      return positions[static_cast<size_t>(std::lower_bound(offsets.begin(), offsets.end(), offset) -
                                           offsets.begin())];
    };
  }

  for (const quavert::Diagnostic& d : c.Log.Diagnostics())
    r.Diagnostics.push_back(quavert_diagnostic{d.Error ? QUAVERT_ERROR : QUAVERT_HINT, d.Where.Line,
                                               positionOf(d.Where.Offset).column, d.Where.Offset, d.Where.Length,
                                               d.Message.c_str()});
  for (const quavert::Event& e : events) {
    if (e.Kind != quavert::kNote || c.Song.Muted[e.Unit]) continue;  // the project leaves muted units out
    const Position p = positionOf(e.Offset);
    r.Notes.push_back(quavert_note{e.Unit, e.Clock, e.Gate, e.Value, e.Velocity, p.line, p.column, e.Offset});
  }
}

void Summarise(quavert_result& r) {
  const quavert::Song& song = r.Compiled.Song;
  const int32_t measure = quavert::wrap::Mul(song.Master.Timebase, song.Master.BeatNum);
  int32_t last = 0;
  for (const quavert_note& n : r.Notes) last = std::max(last, quavert::wrap::Add(n.clock, n.length));
  r.Song = quavert_song{song.Master.Timebase, song.Master.BeatNum, song.Master.BeatTempo,
                        quavert::wrap::Mul(measure, song.Master.LoopStartMeasure),
                        quavert::wrap::Mul(measure, song.Master.EndMeasure), last};
  const int32_t units = quavert::UnitCount(song);
  for (int32_t u = 0; u < units; ++u) r.UnitNames.push_back(quavert::UnitName(song, u));
}

void JoinLog(quavert_result& r) {
  r.Log.clear();
  for (const std::string& line : r.Compiled.Log.Lines()) {
    r.Log += line;
    r.Log += "\r\n";
  }
}

}  // namespace

extern "C" {

QUAVERT_API quavert_result* quavert_compile(const char* text, size_t size, const quavert_options* options) {
  try {
    quavert::CompileOptions o;
    if (options != nullptr) {
      o.English = options->language == QUAVERT_ENGLISH;
      o.Utf8 = options->encoding == QUAVERT_UTF8;
      o.Suppress = options->suppress;
      if (options->folder != nullptr && options->folder[0] != '\0') {
        const std::string folder = quavert::platform::AsFolder(options->folder);
        o.Folder = quavert::platform::FileName{folder, quavert::platform::Cp932FromSystem(folder)};
      }
      if (options->read_voice != nullptr) {
        const quavert_voice_reader read = options->read_voice;
        void* context = options->context;
        o.ReadVoice = [read, context](const std::string& name) -> std::optional<std::string_view> {
          const unsigned char* data = nullptr;
          size_t length = 0;
          if (read(context, name.c_str(), &data, &length) != 1) return std::nullopt;
          if (data == nullptr) length = 0;
          return std::string_view(reinterpret_cast<const char*>(data), length);
        };
      }
    }
    auto r = std::make_unique<quavert_result>();
    r->Compiled = quavert::Compile(std::string_view(text != nullptr ? text : "", text != nullptr ? size : 0), o);
    Describe(*r);
    r->Compiled.Text = {};  // the caller's, gone after the call
    Summarise(*r);
    JoinLog(*r);
    return r.release();
  } catch (...) {
    return nullptr;  // memory ran out
  }
}

QUAVERT_API int quavert_result_status(const quavert_result* r) { return r != nullptr ? r->Compiled.Status : 1; }

QUAVERT_API const unsigned char* quavert_result_project(const quavert_result* r, size_t* size) {
  if (r == nullptr || !r->Compiled.Project) {
    if (size != nullptr) *size = 0;
    return nullptr;
  }
  if (size != nullptr) *size = r->Compiled.Project->size();
  return reinterpret_cast<const unsigned char*>(r->Compiled.Project->data());
}

QUAVERT_API size_t quavert_result_diagnostic_count(const quavert_result* r) {
  return r != nullptr ? r->Diagnostics.size() : 0;
}

QUAVERT_API const quavert_diagnostic* quavert_result_diagnostic(const quavert_result* r, size_t index) {
  return r != nullptr && index < r->Diagnostics.size() ? &r->Diagnostics[index] : nullptr;
}

QUAVERT_API size_t quavert_result_note_count(const quavert_result* r) { return r != nullptr ? r->Notes.size() : 0; }

QUAVERT_API const quavert_note* quavert_result_note(const quavert_result* r, size_t index) {
  return r != nullptr && index < r->Notes.size() ? &r->Notes[index] : nullptr;
}

QUAVERT_API const quavert_song* quavert_result_song(const quavert_result* r) { return r != nullptr ? &r->Song : nullptr; }

QUAVERT_API const char* quavert_result_log(const quavert_result* r) { return r != nullptr ? r->Log.c_str() : ""; }

QUAVERT_API const char* quavert_result_title(const quavert_result* r) {
  return r != nullptr ? r->Compiled.Song.Title.c_str() : "";
}

QUAVERT_API int quavert_result_unit_count(const quavert_result* r) {
  return r != nullptr ? static_cast<int>(r->UnitNames.size()) : 0;
}

QUAVERT_API const char* quavert_result_unit_name(const quavert_result* r, int unit) {
  if (r == nullptr || unit < 0 || static_cast<size_t>(unit) >= r->UnitNames.size()) return nullptr;
  return r->UnitNames[static_cast<size_t>(unit)].c_str();
}

QUAVERT_API void quavert_result_free(quavert_result* r) { delete r; }

QUAVERT_API size_t quavert_project_name(const char* source_name, int encoding, char* buffer, size_t size) {
  try {
    std::string name = source_name != nullptr ? source_name : "";
    // In UTF-8 no byte of a character is a point or a separator: the rule
    // walks it byte by byte, which the double-byte walk would not do.
    const std::string project = quavert::ProjectFileName(name, encoding != QUAVERT_UTF8);
    if (buffer != nullptr && size > 0) {
      const size_t n = std::min(size - 1, project.size());
      std::memcpy(buffer, project.data(), n);
      buffer[n] = '\0';
    }
    return project.size();
  } catch (...) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
}

QUAVERT_API int quavert_result_save(quavert_result* r, const char* path, const char* shown) {
  if (r == nullptr || path == nullptr) return 1;
  try {
    const int result = quavert::Save(r->Compiled, path, shown != nullptr ? shown : path);
    JoinLog(*r);
    return result;
  } catch (...) {
    return 2;
  }
}

}  // extern "C"
