#include "views.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "compile.h"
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

}  // namespace

std::optional<std::string> SetViewOption(ViewOptions& options, std::string_view name, std::string_view value) {
  if (value.empty()) return Format(Say(msg::OptionNeedsValue), std::string(name).c_str());
  (name == "--mid" ? options.midi : options.svg) = std::string(value);
  return std::nullopt;
}

int WriteViews(const quavert_result* result, bool utf8, const ViewOptions& options, Console& console) {
  const SongView song = ViewOf(result, utf8);
  int status = 0;
  const auto write = [&](const std::string& path, const std::string& bytes, const Message& written) {
    // The line names the file whole: in UTF-8 when its name is.
    bool lineUtf8 = false;
    if (WriteWhole(path, bytes)) {
      const std::string line = Naming(written, path, lineUtf8);
      console.Line(line, lineUtf8);
      return;
    }
    const std::string line = Naming(msg::CannotWriteView, path, lineUtf8);
    const std::string prefix = Say(msg::ErrorPrefix);
    console.Line((lineUtf8 ? Cp932ToUtf8(prefix) : prefix) + line, lineUtf8);
    status = 1;
  };
  if (!options.midi.empty()) write(options.midi, MidiFile(song), msg::MidiWritten);
  if (!options.svg.empty()) write(options.svg, PianoRoll(song), msg::SvgWritten);
  return status;
}

}  // namespace frontend
