#include "compile.h"

#include <algorithm>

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

}  // namespace

bool CompileToFile(const std::string& outputName, std::string_view source, Log& log, uint64_t budget) {
  if (!log.Suppresses(emoSuppressBanner)) Banner(log);
  const VoiceFolders folders = FindVoiceFolders(log);
  Scanner scanner(source, budget);
  Song song = Interpreter(scanner, folders, log).Run();
  // The file's buffer first lends the sort its room: the file's bytes then
  // fill memory that sorting touched already.
  ByteStream buffer;
  buffer.Reserve(std::max(song.Events.Items().size() * sizeof(Event), ProjectSizeBound(song)));
  song.Events.SortByClock(buffer.Spare());
  const ByteStream file = WriteProject(song, std::move(buffer));
  const std::string fileName = ProjectFileName(outputName);
  if (!platform::WriteFileReplacing(fileName, file.Bytes().data(), file.Bytes().size())) {
    log.Formatted(msg::OutputFailed, fileName.c_str());
    return false;
  }
  if (!log.Suppresses(emoSuppressOutputNotice)) log.Formatted(msg::OutputWritten, fileName.c_str());
  return true;
}

}  // namespace quavert
