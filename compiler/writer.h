// The project file of a complete song.
#pragma once

#include <optional>
#include <vector>

#include "song.h"
#include "stream.h"
#include "voices.h"

namespace quavert {

// Writes the song's project file into `out`: the song, its events sorted by
// clock, and the bytes of its voices by voice number. It reads and changes
// nothing else. Raises a CompileError when a voice cannot be embedded.
void WriteProject(const Song& song, const std::vector<std::optional<VoiceData>>& voices, ByteStream& out);

}  // namespace quavert
