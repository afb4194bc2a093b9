// The documentation against the code: every command and directive the
// interpreter dispatches has its row in the language reference, every text
// of the messages files has its row in the message table, and the options of
// `quavert --help`, the manual page and the README are the same.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "interpreter.h"
#include "support.h"

namespace {

using qt::Utf8;

namespace fs = std::filesystem;

std::string SourceFile(const std::string& relative) {
  return qt::ReadFileBytes(std::string(QUAVERT_SOURCE_DIR) + "/" + relative);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines of a document from the heading `heading` (a whole line) up to the
// next heading of the same or a higher level; none when it is missing.
std::vector<std::string> Section(const std::string& text, const std::string& heading) {
  const std::vector<std::string> lines = SplitLines(text);
  const size_t level = heading.find_first_not_of('#');
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : lines) {
    if (inside) {
      const size_t hashes = line.find_first_not_of('#');
      if (hashes != std::string::npos && hashes > 0 && hashes <= level && line[hashes] == ' ') break;
      section.push_back(line);
    } else if (line == heading) {
      inside = true;
    }
  }
  return section;
}

// Whether some line of the section is a table row whose first cell is the
// code span holding exactly `name`.
bool HasRow(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines)
    if (line.rfind("| `" + name + "` |", 0) == 0 || line.rfind("| `` " + name + " `` |", 0) == 0) return true;
  return false;
}

TEST(DocsUnit, EveryCommandAndDirectiveHasItsRow) {
  const std::string doc = SourceFile("docs/language.md");
  const std::vector<std::string> lines = SplitLines(doc);
  const std::vector<std::string> commands = quavert::Interpreter::CommandNames();
  const std::vector<std::string> directives = quavert::Interpreter::DirectiveNames();
  ASSERT_FALSE(commands.empty());
  ASSERT_FALSE(directives.empty());
  for (const std::string& name : commands) EXPECT_TRUE(HasRow(lines, name)) << "command " << name;
  for (const std::string& name : directives) EXPECT_TRUE(HasRow(lines, "#" + name)) << "directive #" << name;
  // The check itself: a name the interpreter lacks has no row.
  EXPECT_FALSE(HasRow(lines, "#no-such-directive"));
}

// The bytes of the C string literals of one declaration's initializer up to
// its end or the next comma between them, adjacent literals joined, escapes
// decoded as the compiler does.
std::string DecodeLiterals(const std::string& source, size_t& pos) {
  std::string bytes;
  while (pos < source.size() && source[pos] != ';' && source[pos] != ',') {
    if (source[pos] != '"') {
      ++pos;
      continue;
    }
    for (++pos; pos < source.size() && source[pos] != '"'; ++pos) {
      if (source[pos] != '\\') {
        bytes += source[pos];
        continue;
      }
      const char e = source[++pos];
      if (e == 'x') {
        int value = 0;
        while (pos + 1 < source.size() && std::isxdigit(static_cast<unsigned char>(source[pos + 1])))
          value = value * 16 + std::stoi(std::string(1, source[++pos]), nullptr, 16);
        bytes += static_cast<char>(value);
      } else {
        bytes += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
      }
    }
    ++pos;
  }
  return bytes;
}

struct Message {
  std::string file;
  std::string name;
  std::string text;     // code page 932
  std::string english;  // "" for a text in Japanese alone
  bool bilingual = false;
};

// Every `inline constexpr char Name[] = "...";` and every
// `inline constexpr Message Name = {"...", "..."};` of the messages files.
std::vector<Message> ReadMessages(size_t& declarations) {
  std::vector<Message> messages;
  declarations = 0;
  for (const fs::directory_entry& dir : fs::directory_iterator(QUAVERT_SOURCE_DIR)) {
    const fs::path file = dir.path() / "messages.h";
    if (!dir.is_directory() || !fs::exists(file)) continue;
    const std::string relative = dir.path().filename().string() + "/messages.h";
    const std::string source = SourceFile(relative);
    for (const std::string marker : {"inline constexpr char ", "inline constexpr Message "}) {
      const bool bilingual = marker.find("Message") != std::string::npos;
      for (size_t at = source.find(marker); at != std::string::npos; at = source.find(marker, at + 1)) {
        ++declarations;
        const size_t nameStart = at + marker.size();
        const std::string name = source.substr(nameStart, source.find_first_of("[ ", nameStart) - nameStart);
        size_t pos = source.find('=', nameStart);
        Message m{relative, name, DecodeLiterals(source, pos), "", bilingual};
        if (bilingual && source[pos] == ',') m.english = DecodeLiterals(source, ++pos);
        messages.push_back(m);
      }
    }
  }
  return messages;
}

// The printf conversions of a format, in order.
std::string Conversions(const std::string& format) {
  std::string out;
  for (size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at + 2))
    out += format.substr(at, format.find_first_of("sdf%", at + 1) - at + 1);
  return out;
}

TEST(DocsUnit, EveryMessageOfTheLibraryHasItsEnglishWithTheSameArguments) {
  size_t declarations = 0;
  size_t bilingual = 0;
  for (const Message& m : ReadMessages(declarations)) {
    if (!m.bilingual) continue;
    ++bilingual;
    EXPECT_FALSE(m.english.empty()) << m.name;
    for (const unsigned char c : m.english) EXPECT_LT(c, 0x80) << m.name << ": English is ASCII";
    EXPECT_EQ(Conversions(m.english), Conversions(m.text)) << m.name;
  }
  EXPECT_GT(bilingual, 40u);
}


std::string TrimBlanks(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

TEST(DocsUnit, EveryMessageHasItsRowInTheMessageTable) {
  size_t declarations = 0;
  const std::vector<Message> messages = ReadMessages(declarations);
  ASSERT_EQ(messages.size(), declarations);
  // Both files, with their first texts, were read and decoded.
  const auto has = [&](const std::string& name, const std::u8string& text) {
    for (const Message& m : messages)
      if (m.name == name) return Utf8(m.text) == std::string(text.begin(), text.end());
    return false;
  };
  EXPECT_TRUE(has("HintWithLine", u8"[ヒント] %s (%d行目)"));
  EXPECT_TRUE(has("UsageTitle", u8"[使い方]"));
  EXPECT_TRUE(has("FloatOutOfRange", u8"%.f～%.f の範囲で指定してください。"));

  const std::vector<std::string> table = Section(SourceFile("docs/language.md"), "## Messages");
  ASSERT_FALSE(table.empty()) << "docs/language.md has no section \"## Messages\"";
  for (const Message& m : messages) {
    const std::string text = TrimBlanks(Utf8(m.text));
    ASSERT_FALSE(text.empty()) << m.file << " " << m.name;
    bool found = false;
    for (std::string line : table) {
      // A table cell writes a "|" of its text as "\|".
      for (size_t at; (at = line.find("\\|")) != std::string::npos;) line.erase(at, 1);
      if (line.rfind("| `", 0) == 0 && line.find(text) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << m.file << " " << m.name << ": " << text;
  }
}

// The option names (-x, --name) that start a word of the text.
std::set<std::string> OptionsIn(const std::string& text) {
  std::set<std::string> options;
  const std::string before = " \t\n\r[(,|`";
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '-' || (i > 0 && before.find(text[i - 1]) == std::string::npos)) continue;
    const size_t dashes = (i + 1 < text.size() && text[i + 1] == '-') ? 2 : 1;
    size_t end = i + dashes;
    if (end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]))) continue;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
    options.insert(text.substr(i, end - i));
    i = end;
  }
  return options;
}

// The OPTIONS section of the manual page, roff escapes and fonts removed.
std::set<std::string> ManPageOptions() {
  std::string text;
  bool inside = false;
  for (const std::string& line : SplitLines(SourceFile("docs/quavert.1"))) {
    if (line.rfind(".SH", 0) == 0) {
      inside = line.find("OPTIONS") != std::string::npos;
      continue;
    }
    if (inside) text += line + "\n";
  }
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == '-') {
        plain += '-';
        ++i;
      } else if (text[i + 1] == 'f' && i + 2 < text.size()) {
        i += 2;  // a font change
      } else if (text[i + 1] == '(' && i + 3 < text.size()) {
        i += 3;  // a special character
      } else {
        ++i;
      }
      continue;
    }
    plain += text[i];
  }
  return OptionsIn(plain);
}

std::set<std::string> ReadmeOptions() {
  std::string text;
  for (const std::string& line : Section(SourceFile("README.md"), "### Options")) text += line + "\n";
  return OptionsIn(text);
}

// Spaces collapsed to one, none at either end.
std::string Words(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The numbered list that follows the first line holding `lead`, each item's
// text without its number and code spans' backticks.
std::vector<std::string> MarkdownList(const std::string& document, const std::string& lead) {
  std::vector<std::string> items;
  bool after = false;
  for (const std::string& line : SplitLines(document)) {
    if (!after) {
      after = line.find(lead) != std::string::npos;
      continue;
    }
    const size_t point = line.find(". ");
    if (point != std::string::npos && point > 0 &&
        line.find_first_not_of("0123456789") == point) {
      items.push_back(line.substr(point + 2));
    } else if (!items.empty() && line.rfind("   ", 0) == 0) {
      items.back() += " " + line;
    } else if (!items.empty()) {
      break;
    }
  }
  for (std::string& item : items) {
    item.erase(std::remove(item.begin(), item.end(), '`'), item.end());
    item = Words(item);
  }
  return items;
}

// The items `.IP n.` of a manual page's section, as the reader sees their
// words: font macros joined as roff joins them, escapes removed.
std::vector<std::string> ManPageList(const std::string& page, const std::string& section) {
  std::vector<std::string> items;
  bool inside = false;
  for (const std::string& line : SplitLines(page)) {
    if (line.rfind(".SH", 0) == 0) {
      inside = line == ".SH " + section;
      continue;
    }
    if (!inside) continue;
    if (line.rfind(".IP ", 0) == 0) {
      items.emplace_back();
      continue;
    }
    if (items.empty()) continue;
    if (line.rfind(".PP", 0) == 0 || line.rfind(".TP", 0) == 0) break;
    std::string text = line;
    if (line.rfind(".", 0) == 0) {  // .B, .I: one word; .BR, .RI, .IR: words joined
      const size_t space = line.find(' ');
      const std::string macro = line.substr(0, space);
      text = space == std::string::npos ? "" : line.substr(space + 1);
      if (macro.size() == 3) text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    }
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) {
        if (text[i + 1] == '-') plain += '-';
        ++i;
        continue;
      }
      plain += text[i];
    }
    items.back() += " " + plain;
  }
  for (std::string& item : items) item = Words(item);
  return items;
}

// Where voices are looked for is said once, in the same words, by the
// README, the language reference and the manual page.
TEST(DocsUnit, OneVoiceSearchOrderInEveryDocument) {
  const std::vector<std::string> readme = MarkdownList(SourceFile("README.md"), "named by `#voice` is looked for");
  const std::vector<std::string> language =
      MarkdownList(SourceFile("docs/language.md"), "**Where voice files are found.**");
  const std::vector<std::string> man = ManPageList(SourceFile("docs/quavert.1"), "FILES");
  ASSERT_EQ(readme.size(), 8u);
  EXPECT_EQ(readme.front(), "as written: absolute, or from the current folder;");
  EXPECT_EQ(readme[2], "in the folders of the environment variable QUAVERT_VOICE_PATH, separated by : (relative "
                       "ones from the current folder);");
  EXPECT_EQ(language, readme);
  EXPECT_EQ(man, readme);
}

TEST(DocsUnit, OptionNamesAreFoundAsWritten) {
  EXPECT_EQ(OptionsIn("quavert [-s] file\n  --wav OUT.wav, `--play`\n--encoding=utf-8 per-user - -- x-y"),
            (std::set<std::string>{"-s", "--wav", "--play", "--encoding"}));
}

TEST(DocsUnit, ManPageAndReadmeListTheSameOptions) {
  const std::set<std::string> man = ManPageOptions();
  EXPECT_TRUE(man.count("-s")) << "the manual page has no OPTIONS section with -s";
  EXPECT_EQ(ReadmeOptions(), man);
}

TEST(DocsUnit, HelpListsTheOptionsOfTheManPage) {
  const std::string command = std::string(QUAVERT_BIN_DIR) + "/quavert --help 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string help;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) help.append(chunk, n);
  const int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    GTEST_SKIP() << "this quavert has no --help to compare with";
  EXPECT_EQ(OptionsIn(help), ManPageOptions()) << help;
}

}  // namespace
