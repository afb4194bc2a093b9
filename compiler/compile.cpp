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

// The voice folders: those quavert.ini beside the library names, and the
// voice folder there.
VoiceFolders FindVoiceFolders(Log& log) {
  std::string libraryDir = platform::FolderOf(platform::LibraryPath());
  if (!platform::EndsWithSeparator(libraryDir)) libraryDir += platform::kSeparator;
  ConfiguredFolders configured = ReadConfiguredFolders(libraryDir);
  for (const std::string& missing : configured.Missing) log.Formatted(msg::VoiceFolderMissing, missing.c_str());
  return VoiceFolders{std::move(configured.Folders), libraryDir + "voice" + platform::kSeparator};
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
  const VoiceFolders folders = FindVoiceFolders(log);
  Scanner scanner(source, budget);
  Song song = Interpreter(scanner, folders, log).Run();
  // The writer reads the events in clock order by merging their runs, one a
  // unit in most songs; a song with more is sorted first.
  if (song.Events.Runs() > EventList::kMergeRuns) song.Events.SortByClock();
  // The file is streamed through a buffer that stays in the cache, rather
  // than built whole in memory first.
  const std::string fileName = ProjectFileName(outputName);
  platform::SaveFile file(fileName);
  FileSink sink(file);
  ByteStream out(sink, kSaveBufferSize);
  WriteProject(song, out);
  out.Flush();
  if (!file.Commit()) {
    log.Formatted(msg::OutputFailed, fileName.c_str());
    return false;
  }
  if (!log.Suppresses(emoSuppressOutputNotice)) log.Formatted(msg::OutputWritten, fileName.c_str());
  return true;
}

}  // namespace quavert
