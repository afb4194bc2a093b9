#include "compile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "messages.h"

namespace frontend {

namespace {

Language gLanguage = Language::Japanese;

// The whole file into out; false when it cannot be opened or read. The
// string is given room to spare, so that JoinLines can make the text in place.
bool ReadFile(const std::string& name, std::string& out) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A regular file is read in one call into room of its size; anything else,
  // or a file that grows meanwhile, in steps that double the room.
  struct stat st{};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const size_t room = regular ? static_cast<size_t>(st.st_size) + 1 : 65536;
  std::string data;
  data.reserve(room + room / 8 + 2);
  size_t size = 0;
  bool ok = true;
  for (;;) {
    if (size == data.size()) data.resize(std::max(room, 2 * data.size()));
    const ssize_t n = read(fd, data.data() + size, data.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    size += static_cast<size_t>(n);
  }
  close(fd);
  if (!ok) return false;
  data.resize(size);
  out.swap(data);
  return true;
}

// Lines re-joined with CR LF, the last one included, in a text that holds
// no NUL. Every line end becomes CR LF: a lone LF or CR grows by a byte.
// When the text's room allows, the lines are moved to their places in it
// from the last one back; else they are copied into a new string.
}  // namespace

std::string JoinLines(std::string data) {
  const char* const begin = data.data();
  const char* const end = begin + data.size();
  const auto next = [end](const char* from, char c) {
    const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
    return found != nullptr ? static_cast<const char*>(found) : end;
  };
  // The size of the joined text.
  size_t grown = 0;
  for (const char* p = next(begin, '\n'); p < end; p = next(p + 1, '\n')) grown += p == begin || p[-1] != '\r';
  for (const char* p = next(begin, '\r'); p < end; p = next(p + 1, '\r')) grown += p + 1 == end || p[1] != '\n';
  const size_t length = static_cast<size_t>(end - begin);
  const bool endsLine = length > 0 && (end[-1] == '\n' || end[-1] == '\r');
  const size_t joined = length + grown + (length > 0 && !endsLine ? 2 : 0);

  if (joined > data.capacity()) {
    std::string text;
    text.reserve(joined);
    const char* p = begin;
    const char* lf = next(p, '\n');
    const char* cr = next(p, '\r');
    while (p < end) {
      const char* lineEnd = std::min(lf, cr);
      text.append(p, lineEnd);
      text += "\r\n";
      p = lineEnd;
      if (p == end) break;
      p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
      if (lf < p) lf = next(p, '\n');
      if (cr < p) cr = next(p, '\r');
    }
    return text;
  }

  // In place, from the back: the text not yet moved always lies before the
  // place its lines go to.
  data.resize(std::max(joined, length));
  char* const text = data.data();
  const auto previous = [text](size_t before, char c) -> size_t {  // the last c before `before`, or npos
    const void* found = memrchr(text, c, before);
    return found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - text) : std::string::npos;
  };
  size_t read = length;  // the bytes before it are not yet moved
  size_t write = joined;
  size_t lf = previous(read, '\n');
  size_t cr = previous(read, '\r');
  if (length > 0 && !endsLine) {
    write -= 2;
    std::memcpy(text + write, "\r\n", 2);
  }
  while (read > 0) {
    const char last = text[read - 1];
    if (last == '\n' || last == '\r') {
      read -= (last == '\n' && read >= 2 && text[read - 2] == '\r') ? 2 : 1;
      write -= 2;
      std::memcpy(text + write, "\r\n", 2);
      if (lf != std::string::npos && lf >= read) lf = previous(read, '\n');
      if (cr != std::string::npos && cr >= read) cr = previous(read, '\r');
    }
    // The line before: from just after the line end before it.
    const size_t lineEnd = std::max(lf == std::string::npos ? 0 : lf + 1, cr == std::string::npos ? 0 : cr + 1);
    const size_t size = read - lineEnd;
    write -= size;
    std::memmove(text + write, text + lineEnd, size);
    read = lineEnd;
  }
  data.resize(joined);
  return data;
}


void SetLanguage(Language language) { gLanguage = language; }

const char* Say(const Message& text) { return gLanguage == Language::English ? text.en : text.ja; }

namespace {

// The name in the encoding of a text: as it stands when that is its own,
// else converted, characters the other lacks kept as they stand.
std::string NameIn(const std::string& name, bool utf8) {
  const bool nameUtf8 = IsUtf8(name);
  if (nameUtf8 == utf8) return name;
  try {
    return utf8 ? Cp932ToUtf8(name) : Utf8ToCp932(name);
  } catch (const std::exception&) {
    return name;
  }
}

// Prints the compile's log: whole, or its errors and hints in the editor
// form on standard error and the rest on standard output.
void PrintLog(Console& console, const CompileOptions& options, const std::string& file, const Compiled& compiled) {
  const std::string log = quavert_result_log(compiled.result.get());
  if (options.form == LogForm::Classic) {
    console.Line(log, compiled.utf8);
    return;
  }
  const quavert_result* r = compiled.result.get();
  const size_t count = quavert_result_diagnostic_count(r);
  size_t next = 0;
  const std::string shownFile = NameIn(file, compiled.utf8);
  const auto diagnostic = [&](size_t index) {
    const quavert_diagnostic* d = quavert_result_diagnostic(r, index);
    const bool error = d->severity == QUAVERT_ERROR || options.strict;
    console.ErrorLine(Format("%s:%d:%d: %s: ", shownFile.c_str(), d->line, d->column, error ? "error" : "hint") +
                          d->message,
                      compiled.utf8);
  };
  for (size_t pos = 0; pos < log.size();) {
    size_t end = log.find("\r\n", pos);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(pos, end - pos);
    pos = end + 2;
    if (next < count && line.find(quavert_result_diagnostic(r, next)->message) != std::string::npos) {
      diagnostic(next++);
      continue;
    }
    console.Line(line, compiled.utf8);
  }
  while (next < count) diagnostic(next++);
}

}  // namespace

void Report(Console& console, const CompileOptions& options, const std::string& file, bool error,
            const std::string& text, bool textUtf8) {
  const char* prefix = Say(error ? msg::ErrorPrefix : msg::HintPrefix);
  // In UTF-8 where the text is, so that a name code page 932 lacks is shown whole.
  const auto inUtf8 = [](const std::string& cp932) {
    try {
      return Cp932ToUtf8(cp932);
    } catch (const std::exception&) {
      return cp932;
    }
  };
  if (options.form == LogForm::Classic) {
    if (textUtf8)
      console.Line(inUtf8(prefix) + text, true);
    else
      console.Line(prefix + text);
    return;
  }
  console.ErrorLine(NameIn(file, true) + (error ? ": error: " : ": hint: ") + (textUtf8 ? text : inUtf8(text)), true);
}

std::string Naming(const Message& message, const std::string& name, bool& utf8) {
  utf8 = IsUtf8(name) && std::any_of(name.begin(), name.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
  if (!utf8) return Format(Say(message), name.c_str());
  return Format(Cp932ToUtf8(Say(message)).c_str(), name.c_str());
}

std::string ProjectName(const std::string& source) {
  const int encoding = IsUtf8(source) ? QUAVERT_UTF8 : QUAVERT_CP932;
  const size_t size = quavert_project_name(source.c_str(), encoding, nullptr, 0);
  std::string name(size + 1, '\0');
  quavert_project_name(source.c_str(), encoding, name.data(), name.size());
  name.resize(size);
  return name;
}

std::string FolderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

std::vector<std::string> VoiceFiles(const std::string& source, const std::string& text) {
  std::vector<std::string> files;
  const std::string folder = FolderOf(source);
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    if (line.substr(0, 6) != "#voice") continue;
    line.remove_prefix(6);
    if (!line.empty() && line[0] == '@') {
      line.remove_prefix(1);
      while (!line.empty() && line[0] >= '0' && line[0] <= '9') line.remove_prefix(1);
    }
    if (line.empty() || (line[0] != ' ' && line[0] != '\t')) continue;  // another directive
    const size_t first = line.find_first_not_of(" \t");
    const size_t last = line.find_last_not_of(" \t");
    if (first == std::string_view::npos) continue;
    const std::string name(line.substr(first, last + 1 - first));
    files.push_back(name);
    if (name[0] != '/' && folder != ".") files.push_back(folder + "/" + name);
  }
  return files;
}

int CompileFile(const std::string& file, const CompileOptions& options, Console& console,
                std::optional<Compiled>& compiled, bool& failed) {
  compiled.reset();
  std::string data;
  if (!ReadFile(file, data)) {
    if (options.form == LogForm::Classic)
      Report(console, options, file, true, Format(Say(msg::CannotOpenFile), NameIn(file, false).c_str()));
    else
      Report(console, options, file, true, Say(msg::CannotOpen));
    return 1;
  }
  data.resize(std::min(data.size(), data.find('\0')));  // a NUL ends the text
  bool utf8 = false;
  if (const auto error = Detect(data, options.encoding, utf8)) {
    const std::string text = Format(Say(msg::NotUtf8), Format("\\x%02X", static_cast<unsigned>(error->value)).c_str());
    if (options.form == LogForm::Classic) {
      Report(console, options, file, true, text + Format(Say(msg::AtLine), error->line));
    } else {
      Report(console, options, Format("%s:%d:%d", file.c_str(), error->line, error->column), true, text);
    }
    failed = true;
    return 1;
  }
  Compiled song;
  song.utf8 = utf8;
  song.text = JoinLines(std::move(data));
  const std::string folder = FolderOf(file);
  quavert_options settings{};
  settings.language = options.language == Language::English ? QUAVERT_ENGLISH : QUAVERT_JAPANESE;
  settings.encoding = utf8 ? QUAVERT_UTF8 : QUAVERT_CP932;
  settings.folder = folder.c_str();
  song.result.reset(quavert_compile(song.text.data(), song.text.size(), &settings));
  if (!song.result) throw std::bad_alloc();
  quavert_result* r = song.result.get();
  int status = quavert_result_status(r) == 0 ? 0 : 1;
  bool hinted = false;
  for (size_t i = 0; i < quavert_result_diagnostic_count(r); ++i)
    hinted = hinted || quavert_result_diagnostic(r, i)->severity == QUAVERT_HINT;
  const bool refused = status == 0 && options.strict && hinted;
  if (status == 0 && !refused && options.save) {
    const std::string path = options.output.empty() ? ProjectName(file) : options.output;
    status = quavert_result_save(r, path.c_str(), NameIn(path, utf8).c_str()) == 0 ? 0 : 2;
  }
  PrintLog(console, options, file, song);
  if (refused) {
    Report(console, options, file, true, Say(msg::StrictHints));
    status = 1;
  }
  if (status == 0) compiled = std::move(song);
  failed = failed || status != 0;
  return status;
}

}  // namespace frontend
