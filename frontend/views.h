// Other views of a compiled song, written beside its project when asked
// for: --mid OUT.mid, a Standard MIDI File; --svg OUT.svg, a piano roll.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "listen.h"
#include "quavert/quavert.h"

namespace frontend {

struct ViewOptions {
  std::string midi;  // --mid OUT.mid
  std::string svg;   // --svg OUT.svg
  bool english = false;  // the messages' language
  bool Wanted() const { return !midi.empty() || !svg.empty(); }
};

// Sets "--mid" or "--svg" from its value. Returns the error line when the
// value is not one it takes.
std::optional<std::string> SetViewOption(ViewOptions& options, std::string_view name, std::string_view value);

// Writes the views the options ask for of a result that made a project,
// each file through a temporary beside it, and prints a line for each.
// utf8: the result's texts are UTF-8, else code page 932. Returns 0, or 1
// when a file could not be written.
int WriteViews(const quavert_result* result, bool utf8, const ViewOptions& options, const Print& print);

// The same for a code page 932 text that compiled: compiled again in
// memory, its voices looked for in folder (the song's) first. Returns 1
// without a line when it does not compile.
int CompileViews(const std::string& text, const std::string& folder, const ViewOptions& options, const Print& print);

}  // namespace frontend
