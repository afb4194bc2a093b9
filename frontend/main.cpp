// quavert: compiles MML files into pxtone Collage projects beside them and
// prints the compiler's message log of each.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compile.h"
#include "console.h"
#include "encoding.h"
#include "listen.h"
#include "messages.h"
#include "quavert/quavert.h"
#include "views.h"

namespace {

namespace msg = frontend::msg;
using frontend::Console;
using frontend::Encoding;
using frontend::Format;
using frontend::Language;
using frontend::LogForm;
using frontend::Say;

enum class Request { Compile, Help, Version };

// What the command line asks for.
struct Settings {
  Request request = Request::Compile;
  bool wait = false;
  Encoding encoding = Encoding::Auto;
  std::optional<bool> utf8Output;  // unset: as the locale says
  std::optional<LogForm> form;     // unset: as the locale says
  std::optional<Language> language;
  bool strict = false;
  std::string output;  // -o
  frontend::ListenOptions listen;
  frontend::ViewOptions views;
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
constexpr char kLogForms[] = "classic|editor";
constexpr char kLanguages[] = "ja|en";

// One option. A value comes as "--name=value" or as the next argument.
struct Option {
  char letter;       // "-s"; 0 for none. Only the letter after '-' counts.
  const char* name;  // "--help"; nullptr for none
  bool takesValue;
  const frontend::Message& usage;  // its line of the usage text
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
  return Format(Say(msg::OptionBadValue), std::string(name).c_str(), std::string(value).c_str(), choices);
}

Applied Viewing(Settings& s, std::string_view name, std::string_view value) {
  return frontend::SetViewOption(s.views, name, value);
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
    {0, "--log-format", true, msg::UsageLogFormat,
     [](Settings& s, std::string_view name, std::string_view value) {
       return Choose(name, value, kLogForms,
                     [&](size_t choice) { s.form = choice == 0 ? LogForm::Classic : LogForm::Editor; });
     }},
    {0, "--lang", true, msg::UsageLang,
     [](Settings& s, std::string_view name, std::string_view value) {
       return Choose(name, value, kLanguages,
                     [&](size_t choice) { s.language = choice == 0 ? Language::Japanese : Language::English; });
     }},
    {0, "--strict", false, msg::UsageStrict, [](Settings& s, std::string_view, std::string_view) -> Applied {
       s.strict = true;
       return std::nullopt;
     }},
    {'o', nullptr, true, msg::UsageOutput, [](Settings& s, std::string_view name, std::string_view value) -> Applied {
       if (value.empty()) return Format(Say(msg::OptionNeedsValue), std::string(name).c_str());
       s.output = value;
       return std::nullopt;
     }},
    {0, "--wav", true, msg::UsageWave, Listening},
    {0, "--play", false, msg::UsagePlay, Listening},
    {0, "--watch", false, msg::UsageWatch, Listening},
    {0, "--from", true, msg::UsageFrom, Listening},
    {0, "--to", true, msg::UsageTo, Listening},
    {0, "--solo", true, msg::UsageSolo, Listening},
    {0, "--mute", true, msg::UsageMute, Listening},
    {0, "--gain", true, msg::UsageGain, Listening},
    {0, "--rate", true, msg::UsageRate, Listening},
    {0, "--mono", false, msg::UsageMono, Listening},
    {0, "--loops", true, msg::UsageLoops, Listening},
    {0, "--fade", true, msg::UsageFade, Listening},
    {0, "--mid", true, msg::UsageMidi, Viewing},
    {0, "--svg", true, msg::UsageSvg, Viewing},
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
    if (option == std::end(kOptions)) return Format(Say(msg::UnknownOption), shown.substr(1).c_str());
    if (!option->takesValue) {
      if (value) return Format(Say(msg::OptionTakesNoValue), shown.c_str());
    } else if (!value) {
      if (i + 1 >= argc) return Format(Say(msg::OptionNeedsValue), shown.c_str());
      value = argv[++i];
    }
    if (Applied failed = option->apply(settings, written, value.value_or(""))) return failed;
  }
  return std::nullopt;
}

void PrintUsage(Console& console) {
  console.Line(Say(msg::UsageTitle));
  console.Line(Say(msg::UsageCommand));
  for (const Option& option : kOptions) console.Line(Say(option.usage));
}

void PrintVersion(Console& console) {
  char library[64] = {};
  QuavertGetVersionString(library, sizeof library - 1);
  console.Line(Format(Say(msg::VersionProgram), QUAVERT_VERSION));
  console.Line(Format(Say(msg::VersionLibrary), library));
}

void WaitForEnter(Console& console) {
  console.Line(Say(msg::PressEnter));
  console.Flush();
  char line[256];
  // A closed standard input ends the wait at once.
  while (std::fgets(line, sizeof line, stdin) != nullptr && std::strchr(line, '\n') == nullptr) {
  }
}

// The messages' locale: the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::string MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  // Read once for the form and language of the messages, then again for
  // the messages of its errors in that language.
  Settings first;
  ParseArguments(argc, argv, first);
  // The C locale keeps the classic log; any other prints errors and hints in
  // the editor form, in Japanese where the locale names Japanese.
  const std::string locale = MessagesLocale();
  const bool plain = locale.empty() || locale == "C" || locale == "POSIX";
  frontend::CompileOptions compile;
  compile.form = first.form.value_or(plain ? LogForm::Classic : LogForm::Editor);
  compile.language = first.language.value_or(
      compile.form == LogForm::Classic || locale.rfind("ja", 0) == 0 ? Language::Japanese : Language::English);
  frontend::SetLanguage(compile.language);
  Settings settings;
  const std::optional<std::string> error = ParseArguments(argc, argv, settings);
  compile.encoding = settings.encoding;
  compile.strict = settings.strict;
  compile.output = settings.output;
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
  if (settings.files.size() > 1) {
    if (settings.listen.Wanted()) {
      console.Line(Say(msg::ListenOneFile));
      return 1;
    }
    if (settings.views.Wanted()) {
      console.Line(Say(msg::ViewOneFile));
      return 1;
    }
    if (!settings.output.empty() || settings.listen.watch) {
      console.Line(Format(Say(msg::OneFileOnly), settings.output.empty() ? "--watch" : "-o"));
      return 1;
    }
  }
  if (settings.listen.watch && settings.listen.wave == "-") {
    console.Line(Say(msg::WaveNeedsPlace));
    return 1;
  }
  // The WAVE file on standard output: every line goes to standard error.
  if (settings.listen.wave == "-") console.OutputToError();
  if (settings.listen.watch) {
    try {
      return frontend::Watch(settings.files[0], compile, settings.listen, console);
    } catch (const std::exception& e) {
      console.Line(std::string(Say(msg::ErrorPrefix)) + e.what());
      return 1;
    }
  }
  // Each file in turn, each with its own log; the worst status is the program's.
  int status = 0;
  bool failed = false;
  for (const std::string& file : settings.files) {
    int result;
    try {
      std::optional<frontend::Compiled> compiled;
      result = frontend::CompileFile(file, compile, console, compiled, failed);
      if (compiled && settings.views.Wanted() &&
          frontend::WriteViews(compiled->result.get(), compiled->utf8, settings.views, console) != 0)
        result = std::max(result, 1);
      if (compiled && settings.listen.Wanted()) {
        // Playing takes a while: each line goes out at once, a pipe included.
        console.Flush();
        result = frontend::Listen(file, std::move(*compiled), compile, settings.listen, console);
      }
    } catch (const std::exception& e) {
      // Out of memory for a huge file, say: reported like an unreadable file.
      console.Line(std::string(Say(msg::ErrorPrefix)) + e.what());
      result = 1;
    }
    status = std::max(status, result);
  }
  if (settings.wait && failed) WaitForEnter(console);
  return status;
}
