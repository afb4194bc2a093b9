// One compile, from the source text to the saved project file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "log.h"
#include "scanner.h"

namespace quavert {

// Writes the banner, reads the configuration, interprets the source, builds
// the project and saves it as outputName with its extension replaced by
// ".ptcop". True when the file was saved, false when saving failed (with its
// log line). Raises CompileError for an error of the source or the build;
// whatever the compile made is released by then.
bool CompileToFile(const std::string& outputName, std::string_view source, Log& log,
                   uint64_t budget = Scanner::kDefaultBudget);

}  // namespace quavert
