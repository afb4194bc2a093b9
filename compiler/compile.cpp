#include "compile.h"

#include <algorithm>

#include "errors.h"
#include "interpreter.h"
#include "messages.h"
#include "version.h"
#include "voices.h"
#include "writer.h"

namespace quavert {

namespace {

void Banner(Log& log) {
  const std::string rule(32, '=');
  log.Line(rule);
  log.Formatted(msg::BannerVersion, kVersion);
  log.Formatted(msg::BannerCredit);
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
  // A library whose own file cannot be told has no folder beside it (not
  // the root folder).
  const std::string library = platform::FolderOf(platform::LibraryPath());
  if (!library.empty()) sources.LibraryFolder = platform::AsFolder(library);
  sources.InstalledConfigFolder = platform::InstalledConfigFolder();
  sources.InstalledDataFolder = platform::InstalledDataFolder();
  return sources;
}

// The voice folders: the song's, then the configured ones, with a line for
// each configured folder that is missing.
VoiceFolders FindVoiceFolders(const std::optional<platform::FileName>& folder, Log& log) {
  ConfiguredFolders configured = ReadConfiguredFolders(FindConfigSources());
  for (const std::string& missing : configured.Missing) log.Formatted(msg::VoiceFolderMissing, missing.c_str());
  VoiceFolders folders;
  folders.Search = std::move(configured.Folders);
  if (folder && !folder->System.empty()) folders.Project = *folder;
  return folders;
}

// The voice edge: every "#voice" looked up in the order of the text; the
// first not found is the error of its line, the log as it stood there. Then
// the bytes of each voice of the table.
std::vector<std::optional<VoiceData>> FindVoices(Song& song, Log& log, const CompileOptions& options,
                                                 const VoiceFolders& folders, const std::vector<Substitute>& substitutes,
                                                 std::optional<CompileError>& error) {
  // The name to look for, as the system or the caller names it.
  const auto asGiven = [&](const std::string& name) { return options.Utf8 ? Utf8Back(name, substitutes) : name; };
  std::vector<std::optional<std::string_view>> callers;
  std::vector<std::optional<platform::FileName>> files;
  for (const VoiceRequest& request : song.VoiceRequests) {
    bool found;
    if (options.ReadVoice) {
      callers.push_back(options.ReadVoice(asGiven(request.Name)));
      found = callers.back().has_value();
    } else {
      files.push_back(FindVoice(asGiven(request.Name), folders, options.Utf8));
      found = files.back().has_value();
      if (found && options.Utf8) files.back()->Cp932 = Cp932FromUtf8(files.back()->System);
    }
    if (!found) {
      log.Truncate(request.LogMark);
      error = CompileError(msg::FileNotFound, request.Name.c_str()).At(request.Where, true);
      return {};
    }
  }
  if (error) return {};
  std::vector<std::optional<VoiceData>> data(song.Voices.size());
  for (size_t number = 0; number < song.Voices.size(); ++number) {
    if (!song.Voices[number]) continue;
    const VoiceFile& voice = *song.Voices[number];
    const size_t index = voice.Request;
    if (options.ReadVoice)
      data[number] = CallerVoice(*callers[index], platform::Cp932FromSystem(asGiven(voice.Name)));
    else
      data[number] = ReadVoice(*files[index]);
  }
  return data;
}

// Puts lines before the elapsed-time line, which is made anew: the time up
// to now.
void Stamp(Compiled& c, std::vector<std::string> lines) {
  std::vector<std::string>& log = c.Log.Lines();
  if (!c.ElapsedLine) {
    log.insert(log.end(), lines.begin(), lines.end());
    return;
  }
  const size_t at = *c.ElapsedLine;
  log.insert(log.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());
  c.ElapsedLine = at + lines.size();
  std::string line = Format(c.Log.Text(msg::ElapsedTime), static_cast<double>(platform::MilliTimer() - c.Start) * 0.001);
  log[*c.ElapsedLine] = c.Utf8 ? Utf8Back(line, {}) : std::move(line);
}

// The log, its diagnostics, the song's texts and the places, from the text
// read (code page 932) to the text as given.
void GiveBack(Compiled& c, const ReadableText* readable) {
  if (readable == nullptr) return;
  const auto back = [&](std::string& s) { s = Utf8Back(s, c.Substitutes); };
  const auto origin = [&](size_t offset) -> size_t {
    return readable->Same ? offset : readable->Origin[std::min(offset, readable->Origin.size() - 1)];
  };
  for (std::string& line : c.Log.Lines()) back(line);
  for (Diagnostic& d : c.Log.Diagnostics()) {
    back(d.Message);
    const size_t begin = origin(d.Where.Offset);
    d.Where.Length = origin(d.Where.Offset + d.Where.Length) - begin;
    d.Where.Offset = begin;
  }
  if (!readable->Same)
    for (Event& e : c.Song.Events.Items())
      if (e.Kind == kNote) e.Offset = static_cast<uint32_t>(origin(e.Offset));
  back(c.Song.Title);
  for (std::string& name : c.Song.UnitNames) back(name);
}

// At least the project's size: its memory is reserved once, and the pages
// it does not use are never touched.
size_t ProjectSizeBound(const Song& song, const std::vector<std::optional<VoiceData>>& voices) {
  size_t size = 64 * 1024 + song.Title.size() + song.Comment.size() + song.Events.Count() * kMaxEventBytes;
  for (const std::optional<VoiceData>& v : voices) size += 64 + (v ? v->Bytes().size() : 0);
  return size;
}

}  // namespace

int32_t UnitCount(const Song& song) {
  int32_t units = 0;
  for (const Event& e : song.Events.Items())
    if (!song.Muted[e.Unit] && e.Unit >= units) units = e.Unit + 1;
  return units;
}

std::string UnitName(const Song& song, int32_t u) {
  const size_t i = static_cast<size_t>(u);
  return i < song.UnitNames.size() && !song.UnitNames[i].empty() ? song.UnitNames[i] : Format("unit%.2d", u);
}

namespace {

void Run(Compiled& c, std::string_view text, const CompileOptions& options) {
  if (!c.Log.Suppresses(emoSuppressBanner)) Banner(c.Log);

  std::optional<ReadableText> readable;
  std::string_view source = text;
  if (options.Utf8) {
    readable = ReadableFromUtf8(text);
    if (!readable->Same) source = readable->Text;
    c.Substitutes = readable->Substitutes;
  }
  const VoiceFolders folders = options.ReadVoice ? VoiceFolders{} : FindVoiceFolders(options.Folder, c.Log);

  Scanner scanner(source, options.Budget);
  Interpreter interpreter(scanner, c.Log, &c.Substitutes);
  std::optional<CompileError> error;
  try {
    interpreter.Run();
  } catch (const CompileError& e) {
    error = e;
  }
  c.Song = std::move(interpreter.song());
  const std::vector<std::optional<VoiceData>> voices =
      FindVoices(c.Song, c.Log, options, folders, c.Substitutes, error);
  // Sorted whatever came of the reading: the notes are given in clock order.
  c.Song.Events.SortByClock();
  if (!error) {
    ByteStream out;
    out.Reserve(ProjectSizeBound(c.Song, voices));
    try {
      WriteProject(c.Song, voices, out);
      c.Project = std::string(out.Bytes());
      c.Status = 0;
    } catch (const CompileError& e) {
      error = e;
    }
  }
  if (error) c.Log.Error(*error);
  GiveBack(c, readable ? &*readable : nullptr);
  if (!c.Log.Suppresses(emoSuppressElapsedTime)) {
    c.ElapsedLine = c.Log.Lines().size();
    c.Log.Line({});
  }
  Stamp(c, {});
}

}  // namespace

Compiled Compile(std::string_view text, const CompileOptions& options) {
  Compiled c;
  c.Log = quavert::Log(options.Suppress, options.English);
  c.Start = platform::MilliTimer();
  c.Utf8 = options.Utf8;
  try {
    Run(c, text, options);
  } catch (const std::exception& e) {
    // A failure outside the language's own errors, such as exhausted memory:
    // the log says what, and nothing was made.
    c.Status = 1;
    c.Project.reset();
    c.ElapsedLine.reset();
    c.Log.Line(e.what());
  }
  return c;
}

int Save(Compiled& c, const std::string& path, const std::string& shown, platform::SaveSteps* steps) {
  if (!c.Project) return 1;
  platform::SaveFile file(path, steps);
  file.Write(c.Project->data(), c.Project->size());
  const bool saved = file.Commit();
  std::vector<std::string> lines;
  if (!saved || !c.Log.Suppresses(emoSuppressOutputNotice)) {
    std::string format = c.Log.Text(saved ? msg::OutputWritten : msg::OutputFailed);
    if (c.Utf8) format = Utf8Back(format, {});
    lines.push_back(Format(format.c_str(), shown.c_str()));
  }
  Stamp(c, std::move(lines));
  return saved ? 0 : 2;
}

}  // namespace quavert
