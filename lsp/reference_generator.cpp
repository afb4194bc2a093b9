// Turns the tables of notes, commands and directives of docs/language.md
// into the server's hover texts, so that the help in the editor is the
// reference itself:
//   quavert_reference_generator docs/language.md reference_table.h
// A table is one whose header's first cell is "Letter", "Command" or
// "Directive"; each row becomes an entry named by its first cell's code
// span. A row whose cells do not match its header stops the build.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The cells of a table row: split at each "|" not escaped as "\|".
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (line[i] == '|') {
      cells.push_back(Trim(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

// What a code span holds: "`x`" is x, "`` ` ``" is `.
std::string CodeSpan(const std::string& cell) {
  size_t ticks = 0;
  while (ticks < cell.size() && cell[ticks] == '`') ++ticks;
  if (ticks == 0 || cell.size() < 2 * ticks) return {};
  std::string inner = cell.substr(ticks, cell.size() - 2 * ticks);
  if (inner.size() >= 2 && inner.front() == ' ' && inner.back() == ' ') inner = inner.substr(1, inner.size() - 2);
  return inner;
}

// A C++ string literal of the bytes, every byte outside printable ASCII
// written as an octal escape.
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += ch;
    } else if (b >= 0x20 && b < 0x7F && b != '?') {
      out += ch;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", b);
      out += escape;
    }
  }
  return out + "\"";
}

struct Entry {
  std::string name, kind, syntax, markdown;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quavert_reference_generator language.md out.h\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::vector<Entry> entries;
  std::vector<std::string> header;
  std::string kind;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("|---", 0) == 0) continue;
    if (line.rfind("| ", 0) != 0) {
      header.clear();
      continue;
    }
    std::vector<std::string> cells = Cells(line);
    if (header.empty()) {
      const std::string& first = cells.front();
      kind = first == "Letter" ? "note" : first == "Command" ? "command" : first == "Directive" ? "directive" : "";
      header = cells;
      if (kind.empty()) header = {"-"};
      continue;
    }
    if (kind.empty()) continue;
    if (cells.size() != header.size()) {
      std::cerr << argv[1] << ":" << number << ": " << cells.size() << " cells under a header of "
                << header.size() << "\n";
      return 1;
    }
    Entry entry{CodeSpan(cells[0]), kind, "", ""};
    if (entry.name.empty()) {
      std::cerr << argv[1] << ":" << number << ": the first cell is no code span\n";
      return 1;
    }
    std::string markdown = "**" + cells[0] + "** (" + kind + ")";
    std::string what, example;
    for (size_t c = 1; c < cells.size(); ++c) {
      const std::string& title = header[c];
      if (cells[c].empty()) continue;
      if (title == "Forms" || title == "Value") {
        entry.syntax = cells[c];
        markdown += "\n\nSyntax: " + cells[c];
      } else if (title == "What it does") {
        what = cells[c];
      } else if (title == "Example") {
        example = "Example: " + cells[c];
      } else {
        markdown += "\n\n" + title + ": " + cells[c];
      }
    }
    if (!what.empty()) markdown += "\n\n" + what;
    if (!example.empty()) markdown += "\n\n" + example;
    entry.markdown = markdown;
    entries.push_back(entry);
  }
  if (entries.empty()) {
    std::cerr << argv[1] << ": no table of notes, commands or directives\n";
    return 1;
  }
  std::ostringstream out;
  out << "// Generated from docs/language.md by quavert_reference_generator: edit the\n"
         "// tables there, not this file.\n#pragma once\n\nnamespace lsp {\n\n"
         "inline constexpr ReferenceEntry kReference[] = {\n";
  for (const Entry& e : entries)
    out << "    {" << Literal(e.name) << ", " << Literal(e.kind) << ", " << Literal(e.syntax) << ",\n     "
        << Literal(e.markdown) << "},\n";
  out << "};\n\n}  // namespace lsp\n";
  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  if (!file) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
