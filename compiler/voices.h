// Voice files: the folders they are looked for in, the lookup, and their
// embedding into the project, whatever their kind (pxtone voice or noise,
// WAVE, Ogg Vorbis).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "song.h"
#include "stream.h"

namespace quavert {

struct VoiceFolders {
  std::vector<std::string> Search;  // from the configuration, in order
  std::string Library;              // the voice folder beside the library
};

// The search folders that quavert.ini in libraryDir names: relative ones are
// taken from libraryDir, and each ends with the separator. Folders that do
// not exist are left out and listed in `missing`; empty entries are kept.
struct ConfiguredFolders {
  std::vector<std::string> Folders;
  std::vector<std::string> Missing;
};
ConfiguredFolders ReadConfiguredFolders(const std::string& libraryDir);

// Where a voice file named in the source is: as written (absolute, or from
// the current folder), then in each search folder, then in the library's.
std::optional<std::string> FindVoice(const std::string& name, const VoiceFolders& folders);

// The voice section: for every voice number up to the highest assigned, the
// voice's chunk and its name chunk. A voice whose file is gone by now is left
// out, and the numbering of the name chunks goes on without a gap. Raises a
// CompileError for a file that cannot be read or embedded.
void WriteVoiceSection(ByteStream& out, const std::vector<std::optional<VoiceFile>>& voices,
                       const std::vector<std::string>& names);

}  // namespace quavert
