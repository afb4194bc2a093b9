// quavert: compiles MML files into pxtone Collage projects beside them and
// prints the compiler's message log of each.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console.h"
#include "encoding.h"
#include "listen.h"
#include "messages.h"
#include "quavert/quavert.h"

namespace {

namespace msg = frontend::msg;
using frontend::Console;
using frontend::Encoding;
using frontend::Format;

enum class Request { Compile, Help, Version };

// What the command line asks for.
struct Settings {
  Request request = Request::Compile;
  bool wait = false;
  Encoding encoding = Encoding::Auto;
  std::optional<bool> utf8Output;  // unset: as the locale says
  frontend::ListenOptions listen;
  std::vector<std::string> files;

  bool Ask(Request r) {  // the first of --help and --version counts
    if (request == Request::Compile) request = r;
    return true;
  }
};

// The place of value among the '|'-separated choices, ASCII letters
// compared without case; nothing when it is none of them.
std::optional<size_t> Choice(std::string_view value, std::string_view choices) {
  for (size_t index = 0;; ++index) {
    const size_t bar = choices.find('|');
    const std::string_view choice = choices.substr(0, bar);
    if (choice.size() == value.size() &&
        std::equal(choice.begin(), choice.end(), value.begin(), [](char a, char b) {
          const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
          return lower(a) == lower(b);
        }))
      return index;
    if (bar == std::string_view::npos) return std::nullopt;
    choices.remove_prefix(bar + 1);
  }
}

constexpr char kEncodings[] = "auto|utf-8|cp932";
constexpr char kOutputEncodings[] = "utf-8|cp932";

// One option. A value comes as "--name=value" or as the next argument.
struct Option {
  char letter;       // "-s"; 0 for none. Only the letter after '-' counts.
  const char* name;  // "--help"; nullptr for none
  bool takesValue;
  const char* usage;  // its line of the usage text
  // Sets what it asks for; the error line when the value is not one it takes.
  std::optional<std::string> (*apply)(Settings& settings, std::string_view name, std::string_view value);
};

using Applied = std::optional<std::string>;

// The value's place among choices; else the error line that lists them.
template <class Set>
Applied Choose(std::string_view name, std::string_view value, const char* choices, Set set) {
  if (const std::optional<size_t> choice = Choice(value, choices)) {
    set(*choice);
    return std::nullopt;
  }
  return Format(msg::OptionBadValue, std::string(name).c_str(), std::string(value).c_str(), choices);
}

Applied Listening(Settings& s, std::string_view name, std::string_view value) {
  return frontend::SetListenOption(s.listen, name, value);
}

constexpr Option kOptions[] = {
    {'s', nullptr, false, msg::UsageWait, [](Settings& s, std::string_view, std::string_view) -> Applied {
       s.wait = true;
       return std::nullopt;
     }},
    {'h', "--help", false, msg::UsageHelp, [](Settings& s, std::string_view, std::string_view) -> Applied {
       s.Ask(Request::Help);
       return std::nullopt;
     }},
    {0, "--version", false, msg::UsageVersion, [](Settings& s, std::string_view, std::string_view) -> Applied {
       s.Ask(Request::Version);
       return std::nullopt;
     }},
    {0, "--encoding", true, msg::UsageEncoding,
     [](Settings& s, std::string_view name, std::string_view value) {
       constexpr Encoding kChoices[] = {Encoding::Auto, Encoding::Utf8, Encoding::Cp932};
       return Choose(name, value, kEncodings, [&](size_t choice) { s.encoding = kChoices[choice]; });
     }},
    {0, "--log-encoding", true, msg::UsageLogEncoding,
     [](Settings& s, std::string_view name, std::string_view value) {
       return Choose(name, value, kOutputEncodings, [&](size_t choice) { s.utf8Output = choice == 0; });
     }},
    {0, "--wav", true, msg::UsageWave, Listening},
    {0, "--play", false, msg::UsagePlay, Listening},
    {0, "--rate", true, msg::UsageRate, Listening},
    {0, "--mono", false, msg::UsageMono, Listening},
    {0, "--loops", true, msg::UsageLoops, Listening},
    {0, "--fade", true, msg::UsageFade, Listening},
};

// Reads the arguments into settings: options in any order among the file
// names, "--" ending them. Returns the error line of the first wrong option.
std::optional<std::string> ParseArguments(int argc, char** argv, Settings& settings) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (options && arg == "-") continue;  // names nothing, as it always did
    if (!options || arg.size() < 2 || arg[0] != '-') {
      settings.files.emplace_back(arg);
      continue;
    }
    const bool isLong = arg[1] == '-';
    const std::string_view written = isLong ? arg.substr(0, arg.find('=')) : arg.substr(0, 2);
    std::optional<std::string_view> value;
    if (isLong && written.size() < arg.size()) value = arg.substr(written.size() + 1);
    const Option* option = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const Option& o) {
      return isLong ? o.name != nullptr && written == o.name : o.letter == arg[1];
    });
    const std::string shown(written);
    if (option == std::end(kOptions)) return Format(msg::UnknownOption, shown.substr(1).c_str());
    if (!option->takesValue) {
      if (value) return Format(msg::OptionTakesNoValue, shown.c_str());
    } else if (!value) {
      if (i + 1 >= argc) return Format(msg::OptionNeedsValue, shown.c_str());
      value = argv[++i];
    }
    if (Applied failed = option->apply(settings, written, value.value_or(""))) return failed;
  }
  return std::nullopt;
}

void PrintUsage(Console& console) {
  console.Line(msg::UsageTitle);
  console.Line(msg::UsageCommand);
  for (const Option& option : kOptions) console.Line(option.usage);
}

void PrintVersion(Console& console) {
  char library[64] = {};
  QuavertGetVersionString(library, sizeof library - 1);
  console.Line(Format(msg::VersionProgram, QUAVERT_VERSION));
  console.Line(Format(msg::VersionLibrary, library));
}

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

// The whole log, asking again with a larger buffer while the copy fills it.
std::string FetchLog() {
  std::vector<char> buffer(1024);
  for (;;) {
    std::fill(buffer.begin(), buffer.end(), '\0');
    QuavertGetErrorMessage(buffer.data(), static_cast<int32_t>(buffer.size() - 1));
    const size_t length = std::strlen(buffer.data());
    if (length < buffer.size() - 1 || buffer.size() > (1u << 30)) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string Describe(const frontend::ConversionError& error) {
  return Format(error.notUtf8 ? msg::NotUtf8 : msg::NotInCp932, error.value);
}

// Converts, reads, compiles and prints one file, then renders or plays what
// it wrote when asked to; returns its exit status. failed is set when its
// name, its text or its compile failed.
int CompileFile(const std::string& fileName, const Settings& settings, Console& console, bool& failed) {
  const Encoding encoding = settings.encoding;
  std::string name = fileName;  // the library's and the messages' form
  // The WAVE file's name is printed like the song's, and converted the same
  // way: a name that cannot be shown stops the file before anything is done.
  frontend::ListenOptions listen = settings.listen;
  listen.waveShown = listen.wave;
  for (std::string* shown : {&name, &listen.waveShown}) {
    if (const auto error = frontend::ToCp932(*shown, encoding)) {
      console.Line(std::string(msg::ErrorPrefix) + msg::InFileName + Describe(*error));
      failed = true;
      return 1;
    }
  }
  std::string data;
  if (!ReadFile(fileName, data)) {
    console.Line(std::string(msg::ErrorPrefix) + Format(msg::CannotOpenFile, name.c_str()));
    return 1;
  }
  data.resize(std::min(data.size(), data.find('\0')));  // a NUL ends the text
  if (const auto error = frontend::ToCp932(data, encoding)) {
    console.Line(std::string(msg::ErrorPrefix) + Describe(*error) + Format(msg::AtLine, error->line));
    failed = true;
    return 1;
  }
  // The library writes the project beside the source, its extension replaced.
  const int32_t result = QuavertCompile(name.c_str(), JoinLines(std::move(data)).c_str());
  console.Line(FetchLog());
  failed = failed || result != crOk;
  if (result != crOk || !settings.listen.Wanted()) return result;
  // Playing takes a while: each line goes out at once, a pipe included.
  console.Flush();
  return frontend::Listen(fileName, name, listen, [&console](const std::string& text, bool lineBreak) {
    if (lineBreak)
      console.Line(text);
    else
      console.Write(text);
    console.Flush();
  });
}

void WaitForEnter(Console& console) {
  console.Line(msg::PressEnter);
  console.Flush();
  char line[256];
  // A closed standard input ends the wait at once.
  while (std::fgets(line, sizeof line, stdin) != nullptr && std::strchr(line, '\n') == nullptr) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const std::optional<std::string> error = ParseArguments(argc, argv, settings);
  Console console(settings.utf8Output ? *settings.utf8Output : frontend::LocaleIsUtf8());
  if (error) {
    console.Line(*error);
    return 1;
  }
  switch (settings.request) {
    case Request::Help:
      PrintUsage(console);
      return 0;
    case Request::Version:
      PrintVersion(console);
      return 0;
    case Request::Compile:
      break;
  }
  if (settings.files.empty()) {
    PrintUsage(console);
    return 1;
  }
  if (settings.listen.Wanted() && settings.files.size() > 1) {
    console.Line(msg::ListenOneFile);
    return 1;
  }
  // Each file in turn, each with its own log; the worst status is the program's.
  int status = 0;
  bool failed = false;
  for (const std::string& file : settings.files) {
    int result;
    try {
      result = CompileFile(file, settings, console, failed);
    } catch (const std::exception& e) {
      // Out of memory for a huge file, say: reported like an unreadable file.
      console.Line(std::string(msg::ErrorPrefix) + e.what());
      result = 1;
    }
    status = std::max(status, result);
  }
  if (settings.wait && failed) WaitForEnter(console);
  return status;
}
