#include "views.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "console.h"
#include "encoding.h"
#include "messages.h"
#include "midi.h"
#include "song_view.h"
#include "svg.h"

namespace frontend {

namespace {

// Writes bytes as path: into a temporary beside it, renamed over it when
// whole, so that a failed write leaves an older file as it was.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  // A new file's mode as the umask allows, not mkstemp's 0600.
  const mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

// A file name as the program's lines show it, code page 932 like them: a
// UTF-8 name converted, any other as it stands.
std::string Shown(const std::string& path) {
  std::string shown = path;
  try {
    if (!ToCp932(shown, Encoding::Auto)) return shown;
  } catch (const std::runtime_error&) {
  }
  return path;
}

}  // namespace

std::optional<std::string> SetViewOption(ViewOptions& options, std::string_view name, std::string_view value) {
  if (value.empty()) return Format(msg::OptionNeedsValue, std::string(name).c_str());
  (name == "--mid" ? options.midi : options.svg) = std::string(value);
  return std::nullopt;
}

int WriteViews(const quavert_result* result, bool utf8, const ViewOptions& options, const Print& print) {
  const SongView song = ViewOf(result, utf8);
  const auto text = [&options](const Message& m) { return options.english ? m.English : m.Japanese; };
  int status = 0;
  const auto write = [&](const std::string& path, const std::string& bytes, const Message& written) {
    if (WriteWhole(path, bytes)) {
      print(Format(text(written), Shown(path).c_str()), true);
    } else {
      print(std::string(msg::ErrorPrefix) + Format(text(msg::CannotWriteView), Shown(path).c_str()), true);
      status = 1;
    }
  };
  if (!options.midi.empty()) write(options.midi, MidiFile(song), msg::MidiWritten);
  if (!options.svg.empty()) write(options.svg, PianoRoll(song), msg::SvgWritten);
  return status;
}

int CompileViews(const std::string& text, const std::string& folder, const ViewOptions& options, const Print& print) {
  quavert_options compile{};
  compile.language = options.english ? QUAVERT_ENGLISH : QUAVERT_JAPANESE;
  compile.encoding = QUAVERT_CP932;
  compile.folder = folder.c_str();
  const std::unique_ptr<quavert_result, void (*)(quavert_result*)> result(
      quavert_compile(text.data(), text.size(), &compile), quavert_result_free);
  if (result == nullptr || quavert_result_status(result.get()) != 0) return 1;
  return WriteViews(result.get(), false, options, print);
}

}  // namespace frontend
