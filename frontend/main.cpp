// quavert: compiles MML files into pxtone Collage projects beside them and
// prints the compiler's message log of each.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "encoding.h"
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
  char letter;         // "-s"; 0 for none. Only the letter after '-' counts.
  const char* name;    // "--help"; nullptr for none
  const char* values;  // the values it takes, for messages; nullptr: none
  const char* usage;   // its line of the usage text
  // Sets what it asks for; false when the value is not one it takes.
  bool (*apply)(Settings& settings, std::string_view value);
};

constexpr Option kOptions[] = {
    {'s', nullptr, nullptr, msg::UsageWait, [](Settings& s, std::string_view) { return s.wait = true; }},
    {'h', "--help", nullptr, msg::UsageHelp, [](Settings& s, std::string_view) { return s.Ask(Request::Help); }},
    {0, "--version", nullptr, msg::UsageVersion,
     [](Settings& s, std::string_view) { return s.Ask(Request::Version); }},
    {0, "--encoding", kEncodings, msg::UsageEncoding,
     [](Settings& s, std::string_view value) {
       constexpr Encoding kChoices[] = {Encoding::Auto, Encoding::Utf8, Encoding::Cp932};
       const std::optional<size_t> choice = Choice(value, kEncodings);
       if (choice) s.encoding = kChoices[*choice];
       return choice.has_value();
     }},
    {0, "--log-encoding", kOutputEncodings, msg::UsageLogEncoding,
     [](Settings& s, std::string_view value) {
       const std::optional<size_t> choice = Choice(value, kOutputEncodings);
       if (choice) s.utf8Output = *choice == 0;
       return choice.has_value();
     }},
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
    if (option->values == nullptr) {
      if (value) return Format(msg::OptionTakesNoValue, shown.c_str());
    } else if (!value) {
      if (i + 1 >= argc) return Format(msg::OptionNeedsValue, shown.c_str());
      value = argv[++i];
    }
    if (!option->apply(settings, value.value_or("")))
      return Format(msg::OptionBadValue, shown.c_str(), std::string(*value).c_str(), option->values);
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

bool ReadFile(const std::string& name, std::string& out) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return false;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.append(chunk, n);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

// Lines re-joined with CR LF, the last one included.
std::string JoinLines(const std::string& data) {
  std::string text;
  text.reserve(data.size() + data.size() / 16 + 2);
  const size_t end = data.size();
  size_t i = 0;
  while (i < end) {
    const size_t lineEnd = std::min(end, data.find_first_of("\r\n", i));
    text.append(data, i, lineEnd - i);
    text += "\r\n";
    i = lineEnd;
    if (i < end) i += (data[i] == '\r' && i + 1 < end && data[i + 1] == '\n') ? 2 : 1;
  }
  return text;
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

// Converts, reads, compiles and prints one file; returns its exit status.
// failed is set when its name, its text or its compile failed.
int CompileFile(const std::string& fileName, Encoding encoding, Console& console, bool& failed) {
  std::string name = fileName;  // the library's and the messages' form
  if (const auto error = frontend::ToCp932(name, encoding)) {
    console.Line(std::string(msg::ErrorPrefix) + msg::InFileName + Describe(*error));
    failed = true;
    return 1;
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
  const int32_t result = QuavertCompile(name.c_str(), JoinLines(data).c_str());
  console.Line(FetchLog());
  failed = failed || result != crOk;
  return result;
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
  // Each file in turn, each with its own log; the worst status is the program's.
  int status = 0;
  bool failed = false;
  for (const std::string& file : settings.files) {
    int result;
    try {
      result = CompileFile(file, settings.encoding, console, failed);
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
