// The interface for tools: quavert_compile and its result. Every failure is
// caught here or in the compile; no exception crosses into the caller.
#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include "compile.h"
#include "platform.h"
#include "wrapping.h"
#include "quavert/quavert.h"

// Everything one compile made, in the forms the accessors give. The notes
// are made the first time they are asked for: a caller that only saves the
// project does not pay for them.
struct quavert_result {
  // Owns the project and log that the other fields and the returned pointers refer to.
  quavert::Compiled Compiled;
  std::string Text;  // the text as given, for the notes' places
  // Each entry's message pointer points into a string held in Compiled's log, so it stays valid
  // only as long as this result.
  std::vector<quavert_diagnostic> Diagnostics;
  // Together with the mutable vector below, lets the const accessors build the notes lazily and
  // exactly once, even when called from several threads.
  mutable std::once_flag NotesMade;
  mutable std::vector<quavert_note> Notes;
  // Filled in by Summarise during quavert_compile.
  quavert_song Song{};
  std::vector<std::string> UnitNames;
  // Every log line joined with CR LF. JoinLog rebuilds it after a save.
  std::string Log;
};

namespace {

using quavert::Compiled;

// Both the line and the column are 1-based; the column counts characters, not bytes.
struct Position {
  int line, column;
};

// The line and column of each offset, in the order given: from where its
// line starts, or counted in one walk through the text. CR LF, CR and LF
// each end one line.
std::vector<Position> PositionsOf(std::string_view text, bool utf8, const std::vector<size_t>& offsets) {
  std::vector<Position> out(offsets.size());
  if (offsets.empty()) return out;
  // Few offsets (a compile's diagnostics) are found by walking the text up
  // to the last of them; many (its notes) by the lines' starts where every
  // character is a byte.
  constexpr size_t kFew = 64;
  // Takes the line-start path only when there are more than 64 offsets and every byte is a whole
  // character: all ASCII in UTF-8, no lead byte in the double-byte encoding.
  const bool singleBytes =
      offsets.size() > kFew && (utf8 ? quavert::IsAscii(text) : std::none_of(text.begin(), text.end(), [](char b) {
        return quavert::IsLeadByte(static_cast<uint8_t>(b));
      }));
  if (singleBytes) {
    std::vector<size_t> lineStarts{0};
    for (size_t at = 0; at < text.size(); ++at)
      if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')))
        lineStarts.push_back(at + 1);
    for (size_t i = 0; i < offsets.size(); ++i) {
      // Offsets past the end are clamped to the text's length.
      const size_t offset = std::min(offsets[i], text.size());
      const size_t line = static_cast<size_t>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) -
                                              lineStarts.begin());
      out[i] = {static_cast<int>(line), static_cast<int>(offset - lineStarts[line - 1]) + 1};
    }
    return out;
  }
  std::vector<size_t> order(offsets.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The offsets are visited in ascending order so that one forward walk serves all of them, while
  // each result still goes to its caller's index.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return offsets[a] < offsets[b]; });
  size_t at = 0;
  Position here{1, 1};
  for (const size_t i : order) {
    const size_t target = std::min(offsets[i], text.size());
    while (at < target) {
      const char b = text[at];
      if (b == '\n' || b == '\r') {
        // CR LF advances two bytes but counts as a single line break.
        at += b == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        here = {here.line + 1, 1};
        continue;
      }
      size_t step = 1;
      // In UTF-8, a step is the length of the byte sequence, at least 1, so an invalid byte still
      // moves the walk forward.
      if (utf8)
        step = std::max<size_t>(quavert::Utf8Length(text.substr(at, 4)), 1);
      else if (quavert::IsLeadByte(static_cast<uint8_t>(b)) && at + 1 < text.size() && text[at + 1] != '\n' &&
               text[at + 1] != '\r')
        step = 2;
      at += step;
      ++here.column;
    }
    out[i] = here;
  }
  return out;
}

// The diagnostics with their columns; each keeps the line the log names.
void Describe(quavert_result& r) {
  // Each diagnostic keeps its own Where.Line; only its column comes from PositionsOf.
  const std::vector<quavert::Diagnostic>& diagnostics = r.Compiled.Log.Diagnostics();
  std::vector<size_t> offsets;
  for (const quavert::Diagnostic& d : diagnostics) offsets.push_back(d.Where.Offset);
  const std::vector<Position> at = PositionsOf(r.Text, r.Compiled.Utf8, offsets);
  for (size_t i = 0; i < diagnostics.size(); ++i) {
    const quavert::Diagnostic& d = diagnostics[i];
    r.Diagnostics.push_back(quavert_diagnostic{d.Error ? QUAVERT_ERROR : QUAVERT_HINT, d.Where.Line, at[i].column,
                                               d.Where.Offset, d.Where.Length, d.Message.c_str()});
  }
}

// The notes the project holds, with their places.
const std::vector<quavert_note>& NotesOf(const quavert_result& r) {
  // The filter here and in the second loop must match, so that at[r.Notes.size()] is the position
  // of this very note.
  std::call_once(r.NotesMade, [&r] {
    const quavert::Song& song = r.Compiled.Song;
    std::vector<size_t> offsets;
    for (const quavert::Event& e : song.Events.Items())
      if (e.Kind == quavert::kNote && !song.Muted[e.Unit]) offsets.push_back(e.Offset);
    const std::vector<Position> at = PositionsOf(r.Text, r.Compiled.Utf8, offsets);
    r.Notes.reserve(offsets.size());
    for (const quavert::Event& e : song.Events.Items())
      if (e.Kind == quavert::kNote && !song.Muted[e.Unit]) {
        const Position p = at[r.Notes.size()];
        r.Notes.push_back(quavert_note{e.Unit, e.Clock, e.Gate, e.Value, e.Velocity, p.line, p.column, e.Offset});
      }
  });
  return r.Notes;
}

void Summarise(quavert_result& r) {
  const quavert::Song& song = r.Compiled.Song;
  // Clocks per measure, computed through quavert::wrap. With timebase 480 and 4 beats, this gives
  // 1920, and a loop start at measure 2 becomes 3840.
  const int32_t measure = quavert::wrap::Mul(song.Master.Timebase, song.Master.BeatNum);
  int32_t last = 0;
  for (const quavert::Event& e : song.Events.Items())
    if (e.Kind == quavert::kNote && !song.Muted[e.Unit]) last = std::max(last, quavert::wrap::Add(e.Clock, e.Gate));
  r.Song = quavert_song{song.Master.Timebase, song.Master.BeatNum, song.Master.BeatTempo,
                        quavert::wrap::Mul(measure, song.Master.LoopStartMeasure),
                        quavert::wrap::Mul(measure, song.Master.EndMeasure), last};
  const int32_t units = quavert::UnitCount(song);
  for (int32_t u = 0; u < units; ++u) r.UnitNames.push_back(quavert::UnitName(song, u));
}

void JoinLog(quavert_result& r) {
  // Cleared first because quavert_result_save runs this again after a compile has already filled
  // it.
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
      // With null options, the defaults of CompileOptions apply unchanged.
      o.English = options->language == QUAVERT_ENGLISH;
      o.Utf8 = options->encoding == QUAVERT_UTF8;
      o.Suppress = options->suppress;
      // A null or empty folder leaves the option's default.
      if (options->folder != nullptr && options->folder[0] != '\0') {
        const std::string folder = quavert::platform::AsFolder(options->folder);
        // The folder is kept both as given and in its CP932 form.
        o.Folder = quavert::platform::FileName{folder, quavert::platform::Cp932FromSystem(folder)};
      }
      if (options->read_voice != nullptr) {
        const quavert_voice_reader read = options->read_voice;
        void* context = options->context;
        // The reader and its context are copied into the lambda; only a return of 1 counts as
        // found, and a null data pointer becomes an empty voice.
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
    // A null text compiles as empty, whatever size says.
    r->Text.assign(text != nullptr ? text : "", text != nullptr ? size : 0);
    // The text is stored in the result first so the compile and the later position lookups read
    // the same bytes.
    r->Compiled = quavert::Compile(r->Text, o);
    Describe(*r);
    Summarise(*r);
    JoinLog(*r);
    // From here on the caller owns the result and must release it with quavert_result_free.
    return r.release();
  } catch (...) {
    // Any exception from the compile or the summaries ends here as a null result.
    return nullptr;  // memory ran out
  }
}

// A null result reports status 1.
QUAVERT_API int quavert_result_status(const quavert_result* r) { return r != nullptr ? r->Compiled.Status : 1; }

QUAVERT_API const unsigned char* quavert_result_project(const quavert_result* r, size_t* size) {
  // With no project, the result is null and *size is 0.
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

QUAVERT_API size_t quavert_result_note_count(const quavert_result* r) {
  if (r == nullptr) return 0;
  try {
    // The first call builds the notes. If that throws, the count is 0.
    return NotesOf(*r).size();
  } catch (...) {
    return 0;  // memory ran out
  }
}

QUAVERT_API const quavert_note* quavert_result_note(const quavert_result* r, size_t index) {
  if (r == nullptr) return nullptr;
  try {
    const std::vector<quavert_note>& notes = NotesOf(*r);
    return index < notes.size() ? &notes[index] : nullptr;
  } catch (...) {
    return nullptr;
  }
}

QUAVERT_API const quavert_song* quavert_result_song(const quavert_result* r) { return r != nullptr ? &r->Song : nullptr; }

// A later quavert_result_save rebuilds the log, so a pointer obtained before saving should be
// fetched again.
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

// Works like snprintf: it returns the full length and copies at most size - 1 bytes plus a NUL. A
// 10-byte name with size 5 copies 4 bytes and returns 10.
QUAVERT_API size_t quavert_project_name(const char* source_name, int encoding, char* buffer, size_t size) {
  try {
    std::string name = source_name != nullptr ? source_name : "";
    // In UTF-8 no byte of a character is a point or a separator: the rule
    // walks it byte by byte, which the double-byte walk would not do.
    const std::string project = quavert::ProjectFileName(name, encoding != QUAVERT_UTF8);
    if (buffer != nullptr && size > 0) {
      // size is at least 1 here, so size - 1 cannot wrap.
      const size_t n = std::min(size - 1, project.size());
      std::memcpy(buffer, project.data(), n);
      buffer[n] = '\0';
    }
    return project.size();
  } catch (...) {
    // On failure, the buffer holds an empty string and the return is 0.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
}

QUAVERT_API int quavert_result_save(quavert_result* r, const char* path, const char* shown) {
  // A missing result or path returns 1, and a thrown exception returns 2; otherwise the return is
  // whatever Save returns.
  if (r == nullptr || path == nullptr) return 1;
  try {
    // shown defaults to path.
    const int result = quavert::Save(r->Compiled, path, shown != nullptr ? shown : path);
    // The log is rejoined so that quavert_result_log reflects whatever the save left in the
    // compile's log.
    JoinLog(*r);
    return result;
  } catch (...) {
    return 2;
  }
}

}  // extern "C"
