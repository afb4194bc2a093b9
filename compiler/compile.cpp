#include "compile.h"

#include "interpreter.h"
#include "messages.h"
#include "platform.h"
#include "song.h"
#include "text.h"
#include "version.h"
#include "voices.h"
#include "writer.h"

namespace quavert {

namespace {

void Banner(Log& log) {
  const std::string rule(32, '=');
  log.Line(rule);
  log.Formatted(msg::BannerVersion, kVersion);
  log.Line(msg::BannerCredit);
  log.Line(rule);
}

// The places configuration comes from: the voice path of the environment,
// the user's configuration folder, the library's folder and, for an
// installed library, the system's.
ConfigSources FindConfigSources() {
  ConfigSources sources;
  sources.VoicePath = platform::Environment("QUAVERT_VOICE_PATH");
  // A relative or empty XDG_CONFIG_HOME is to be ignored.
  const std::optional<std::string> xdg = platform::Environment("XDG_CONFIG_HOME");
  const std::optional<std::string> home = platform::Environment("HOME");
  if (xdg && platform::IsAbsolutePath(*xdg))
    sources.UserFolder = platform::AsFolder(platform::AsFolder(*xdg) + "quavert");
  else if (home && !home->empty())
    sources.UserFolder = platform::AsFolder(*home + platform::kSeparator + ".config/quavert");
  sources.LibraryFolder = platform::AsFolder(platform::FolderOf(platform::LibraryPath()));
  sources.InstalledConfigFolder = platform::InstalledConfigFolder();
  sources.InstalledDataFolder = platform::InstalledDataFolder();
  return sources;
}

// The voice folders: the project file's (savedName is a system name), then
// the configured ones, with a line for each configured folder that is missing.
VoiceFolders FindVoiceFolders(const std::string& savedName, const std::string& shownName, Log& log) {
  ConfiguredFolders configured = ReadConfiguredFolders(FindConfigSources());
  for (const std::string& missing : configured.Missing) log.Formatted(msg::VoiceFolderMissing, missing.c_str());
  VoiceFolders folders;
  folders.Search = std::move(configured.Folders);
  const std::string projectFolder = platform::FolderOf(savedName);
  if (!projectFolder.empty()) folders.Project = platform::FileName{projectFolder, platform::FolderOf(shownName)};
  return folders;
}

// The project file's bytes go to the save file as the stream's buffer fills.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(platform::SaveFile& file) : file_(file) {}
  void Put(const char* data, size_t size) override { file_.Write(data, size); }

 private:
  platform::SaveFile& file_;
};

constexpr size_t kSaveBufferSize = 64 * 1024;

}  // namespace

bool CompileToFile(const std::string& outputName, std::string_view source, Log& log, uint64_t budget) {
  if (!log.Suppresses(emoSuppressBanner)) Banner(log);
  const std::string fileName = ProjectFileName(outputName);
  const std::string savedName = platform::SaveName(fileName);
  const VoiceFolders folders = FindVoiceFolders(savedName, fileName, log);
  Scanner scanner(source, budget);
  const bool twoProcessors = platform::Processors() >= 2;
  const auto reading = twoProcessors ? Interpreter::Reading::kHalves : Interpreter::Reading::kAlone;
  Song song = Interpreter(scanner, folders, log, reading).Run();
  // The writer reads the events in clock order by merging their runs, one a
  // unit in most songs; a song with more is sorted first.
  if (song.Events.Runs() > EventList::kMergeRuns) song.Events.SortByClock();
  // The file is streamed through a buffer that stays in the cache, rather
  // than built whole in memory first.
  platform::SaveFile file(savedName);
  FileSink sink(file);
  ByteStream out(sink, kSaveBufferSize);
  WriteProject(song, out, twoProcessors);
  out.Flush();
  if (!file.Commit()) {
    log.Formatted(msg::OutputFailed, fileName.c_str());
    return false;
  }
  if (!log.Suppresses(emoSuppressOutputNotice)) log.Formatted(msg::OutputWritten, fileName.c_str());
  return true;
}

}  // namespace quavert
