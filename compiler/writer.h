// The project file of a complete song.
#pragma once

#include <cstddef>

#include "song.h"
#include "stream.h"

namespace quavert {

// Room that the song's project file takes, its voice files left out.
size_t ProjectSizeBound(const Song& song);

// The bytes of the song's project file, written into `out` (which may bring
// room reserved for them). The song's events must be in clock order; the
// song is read, never changed. Raises a CompileError when a voice file
// cannot be embedded.
ByteStream WriteProject(const Song& song, ByteStream out = {});

}  // namespace quavert
