// Other views of a compiled song, written beside its project when asked
// for: --mid OUT.mid, a Standard MIDI File; --svg OUT.svg, a piano roll.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console.h"
#include "quavert/quavert.h"

namespace frontend {

struct ViewOptions {
  std::string midi;  // --mid OUT.mid
  std::string svg;   // --svg OUT.svg
  bool Wanted() const { return !midi.empty() || !svg.empty(); }
};

// Sets "--mid" or "--svg" from its value. Returns the error line when the
// value is not one it takes.
std::optional<std::string> SetViewOption(ViewOptions& options, std::string_view name, std::string_view value);

// Writes the views the options ask for of a result that made a project,
// each file through a temporary beside it, and prints a line for each.
// utf8: the result's texts are UTF-8, else code page 932. Returns 0, or 1
// when a file could not be written.
int WriteViews(const quavert_result* result, bool utf8, const ViewOptions& options, Console& console);

}  // namespace frontend
