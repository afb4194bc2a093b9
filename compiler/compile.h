// One compile, in stages: the text read into a song (no file, no system),
// the voice edge (the voices found and read, on disk or from the caller),
// the writer (song and voice bytes into the project's bytes). Saving the
// bytes is a last edge of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log.h"
#include "platform.h"
#include "scanner.h"
#include "song.h"
#include "text.h"

namespace quavert {

struct CompileOptions {
  bool English = false;  // the messages' language
  bool Utf8 = false;     // the text's encoding, of its names and of what is given back
  int32_t Suppress = 0;  // emoSuppress… bits
  // The song's folder, where voices are looked for after their names as
  // written: a name for the system, and its form for messages (code page 932).
  std::optional<platform::FileName> Folder;
  // The caller's voices: the bytes of the voice of that name (in the text's
  // encoding), or none when there is no such voice. Unset: voices are found
  // on disk, in the folders of the configuration.
  std::function<std::optional<std::string_view>(const std::string& name)> ReadVoice;
  uint64_t Budget = Scanner::kDefaultBudget;
};

// Everything one compile made: the project's bytes (none after an error), the
// song, its notes, the log and its diagnostics, all in the options' language
// and encoding; places are offsets in the text as given.
struct Compiled {
  int Status = 1;  // 0 made a project, 1 an error
  std::optional<std::string> Project;
  quavert::Song Song;
  quavert::Log Log;
  bool Utf8 = false;
  std::vector<Substitute> Substitutes;
  uint32_t Start = 0;             // the timer at the start, for the elapsed time
  std::optional<size_t> ElapsedLine;  // the elapsed-time line of the log, unless suppressed
};

Compiled Compile(std::string_view text, const CompileOptions& options);

// Saves the project atomically as `path` (a name for the system), adding the
// output line that names it as `shown` (in the compile's encoding) before the
// elapsed-time line, which is made anew. 0 saved, 2 not saved, 1 nothing to save.
int Save(Compiled& compiled, const std::string& path, const std::string& shown,
         platform::SaveSteps* steps = nullptr);

// The highest unit of an event the project keeps, plus one; and each unit's
// name in the project.
int32_t UnitCount(const Song& song);
std::string UnitName(const Song& song, int32_t unit);

}  // namespace quavert
