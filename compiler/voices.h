// Voice files: the folders they are looked for in, the lookup, and their
// embedding into the project, whatever their kind (pxtone voice or noise,
// WAVE, Ogg Vorbis).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"
#include "song.h"
#include "stream.h"

namespace quavert {

// The folders a voice is looked for in, after its name as written. Each
// folder name ends with the separator; "" is the current folder.
struct VoiceFolders {
  std::optional<platform::FileName> Project;  // the project file's, for relative names
  std::vector<platform::FileName> Search;     // in order
};

// Where the configuration is read from. Folders are system names ending with
// the separator; "" where there is none.
struct ConfigSources {
  std::optional<std::string> VoicePath;  // folders separated by ':', from the environment
  std::string UserFolder;                // of the user's quavert.ini
  std::string LibraryFolder;             // of the library: quavert.ini and voice/
  std::string InstalledConfigFolder;     // of an installed quavert.ini
  std::string InstalledDataFolder;       // of an installed quavert/voice/
};

// The search folders, in order: those of the voice path, of the user's
// quavert.ini, of the library's quavert.ini, the voice folder beside the
// library, those of the installed quavert.ini, the installed voice folder.
// In a quavert.ini, relative folders are taken from the file's folder; in
// the voice path, from the current folder. Folders that do not exist are
// left out and listed (code page 932) in Missing, except the two voice
// folders, which need not exist; empty entries of a quavert.ini are kept.
// A quavert.ini written in UTF-8 names its folders in UTF-8.
struct ConfiguredFolders {
  std::vector<platform::FileName> Folders;
  std::vector<std::string> Missing;
};
ConfiguredFolders ReadConfiguredFolders(const ConfigSources& sources);

// Where a voice file named in the source is: as written (absolute, or from
// the current folder), then, for a relative name, in the project's folder,
// then in each search folder. `name` is code page 932, tried as the system
// names it as Locate says; a name given as the system's own (UTF-8) is
// tried as it stands.
std::optional<platform::FileName> FindVoice(const std::string& name, const VoiceFolders& folders,
                                            bool systemName = false);

// A voice's file as the voice edge read it, for the writer.
struct VoiceData {
  enum class State { Ok, Gone, TooLarge, Unreadable };
  State Status = State::Ok;
  std::string Owned;          // the bytes, when read from a file
  std::string_view Borrowed;  // the caller's bytes, else none
  std::string Shown;          // the file's name for messages and the name chunk (code page 932)
  std::string_view Bytes() const { return Borrowed.data() != nullptr ? Borrowed : std::string_view(Owned); }
};

// A found voice file, read; one too large to embed is refused before it is
// read into memory.
VoiceData ReadVoice(const platform::FileName& file);
// A voice's bytes from the caller, which keeps them.
VoiceData CallerVoice(std::string_view bytes, std::string shown);

// The voice section: for every voice number up to the highest assigned, the
// voice's chunk and its name chunk. A voice whose file was gone by the time
// it was read is left out, and the numbering of the name chunks goes on
// without a gap. Raises a CompileError, placed at the voice's "#voice", for
// a file that cannot be read or embedded.
void WriteVoiceSection(ByteStream& out, const std::vector<std::optional<VoiceFile>>& voices,
                       const std::vector<std::optional<VoiceData>>& data, const std::vector<std::string>& names);

}  // namespace quavert
