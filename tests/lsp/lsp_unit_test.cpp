// The language server's pieces without the protocol: positions in UTF-16,
// the light reading of a song, and the reference made from the docs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter.h"
#include "lexer.h"
#include "reference.h"
#include "text.h"

namespace {

using lsp::Position;
using lsp::Text;

// An offset in bytes and the position it must map to, where `character` counts UTF-16 units within
// the line.
struct PositionCase {
  std::string text;
  size_t offset;
  Position position;
};

TEST(LspText, OffsetsAndPositionsMatch) {
  const std::vector<PositionCase> cases = {
      {"abc", 2, {0, 2}},
      {"ab\ncd", 3, {1, 0}},
      {"ab\r\ncd", 5, {1, 1}},
      {"ab\rcd", 4, {1, 1}},
      {"\n\n\nx", 3, {3, 0}},
      {"\xE9\x9F\xB3" "c", 3, {0, 1}},             // one BMP character: three bytes, one unit
      {"\xF0\x9F\x8E\xB5" "c", 4, {0, 2}},         // beyond the BMP: four bytes, two units
      {"x\n\xF0\x9F\x8E\xB5\xE9\x9F\xB3U", 9, {1, 3}},
  };
  // Each case is checked both ways, so PositionOf and Offset must be inverses on every offset
  // listed.
  for (const PositionCase& c : cases) {
    const Text text(c.text);
    const Position p = text.PositionOf(c.offset);
    EXPECT_EQ(p.line, c.position.line) << c.text;
    EXPECT_EQ(p.character, c.position.character) << c.text;
    EXPECT_EQ(text.Offset(c.position), c.offset) << c.text;
  }
}

TEST(LspText, PositionsPastTheEndAreTheEnd) {
  const Text text("ab\r\ncd\xF0\x9F\x8E\xB5");
  EXPECT_EQ(text.Offset({0, 99}), 2u);        // the end of the first line, before CR LF
  EXPECT_EQ(text.Offset({1, 3}), 6u);         // inside the surrogate pair: before the character
  // "cd" is two units and the four-byte character is two more, so character 4 is byte 10, the end
  // of the text.
  EXPECT_EQ(text.Offset({1, 4}), 10u);
  // A line past the last one clamps to the end of the text.
  EXPECT_EQ(text.Offset({7, 0}), 10u);
  // Negative lines and characters clamp to the start.
  EXPECT_EQ(text.Offset({-1, -5}), 0u);
  EXPECT_EQ(text.PositionOf(1000).line, 1);
  EXPECT_EQ(text.PositionOf(1000).character, 4);
}

// Replace removes the bytes between two positions and puts the new text there; the line count must
// follow the new line breaks.
TEST(LspText, ReplacesBetweenPositions) {
  Text text("c d\ne f\n");
  text.Replace({0, 2}, {1, 1}, "x\ny");     // "c " + "x\ny" + " f\n"
  EXPECT_EQ(text.Bytes(), "c x\ny f\n");
  // Two line breaks give three lines, the last one empty.
  EXPECT_EQ(text.LineCount(), 3u);
  // Position (2, 0) is the empty last line, so this appends.
  text.Replace({2, 0}, {2, 0}, "U1 ");
  EXPECT_EQ(text.Bytes(), "c x\ny f\nU1 ");
  // (1, 5) lies past the end of "y f" and clamps to byte 7, before its newline, so bytes [0, 7)
  // go.
  text.Replace({1, 5}, {0, 0}, "");          // reversed: still the bytes between
  EXPECT_EQ(text.Bytes(), "\nU1 ");
}

// Each token as kind:bytes.
std::vector<std::string> Tokens(const std::string& source) {
  // Indexed by the kind's integer value, so the order here must be the order in which the token
  // kinds are numbered.
  static const char* const kKinds[] = {"note", "length", "command", "directive", "value", "comment", "number"};
  std::vector<std::string> out;
  // Each token's text is cut from the source by its offset and length.
  for (const lsp::Token& t : lsp::Lex(source).tokens)
    out.push_back(std::string(kKinds[static_cast<int>(t.kind)]) + ":" + source.substr(t.offset, t.length));
  return out;
}

// Accidentals stay in the note token ("d+") and dots in the length ("8."). A "$" command is one
// token with its argument, a directive's value loses its trailing blanks, block comments nest, and
// commas only separate numbers.
TEST(LspLexer, ReadsNotesCommandsDirectivesAndComments) {
  using V = std::vector<std::string>;
  const std::vector<std::pair<std::string, V>> cases = {
      {"c4 d+8. e^^ f&g", V{"note:c", "length:4", "note:d+", "length:8.", "note:e", "length:^^", "note:f",
                            "command:&", "note:g"}},
      {"o4 l%96 v+10 q%60", V{"command:o", "number:4", "command:l", "length:%96", "command:v+", "number:10",
                              "command:q%", "number:60"}},
      {"PT80 Po16 P32", V{"command:PT", "number:80", "command:Po", "length:16", "command:P", "number:32"}},
      {"$F+fc $K- $Qa", V{"command:$F+fc", "command:$K-", "command:$Qa"}},
      {"#Tempo  140 \nU1 [2 c]", V{"directive:#Tempo", "value:140", "command:U", "number:1", "command:[",
                                  "number:2", "note:c", "command:]"}},
      {"c // a b\n/* x /* y */ z */d", V{"note:c", "comment:// a b", "comment:/* x /* y */ z */", "note:d"}},
      {"T2,1,10 12 K-2", V{"command:T", "number:2", "number:1", "number:10", "number:12", "command:K-", "number:2"}},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(Tokens(source), expected) << source;
}

// The source has 17 bytes on the first line and 21 on the second, so "U3" starts at 38 and the
// brackets sit at 41, 46, 50 and 52.
TEST(LspLexer, FindsDirectivesUnitsAndRepeats) {
  const lsp::Lexed lexed = lsp::Lex("#unitname@3 bass\n#VOICE sine.ptvoice \nU3 [2 c [3 d] ] U+ ]");
  ASSERT_EQ(lexed.directives.size(), 2u);
  EXPECT_EQ(lexed.directives[0].name, "unitname");
  EXPECT_EQ(lexed.directives[0].entry, 3);
  EXPECT_EQ(lexed.directives[0].value, "bass");
  EXPECT_EQ(lexed.directives[1].name, "voice");
  EXPECT_FALSE(lexed.directives[1].entry);
  EXPECT_EQ(lexed.directives[1].value, "sine.ptvoice");
  ASSERT_EQ(lexed.units.size(), 2u);
  EXPECT_EQ(lexed.units[0].unit, 3);
  // "U+" has no unit number and is given as -1.
  EXPECT_EQ(lexed.units[1].unit, -1);
  ASSERT_EQ(lexed.repeats.size(), 2u);  // the last "]" closes nothing
  // Repeats are listed in the order they open, so the outer pair comes first although it closes
  // last.
  EXPECT_EQ(lexed.repeats[0].open, 41u);
  EXPECT_EQ(lexed.repeats[0].close, 52u);
  EXPECT_EQ(lexed.repeats[1].open, 46u);
  EXPECT_EQ(lexed.repeats[1].close, 50u);
  EXPECT_EQ(lsp::TokenAt(lexed, 41)->name, "[");
  EXPECT_EQ(lsp::TokenAt(lexed, 2)->name, "#unitname");  // the name the reference knows
  EXPECT_EQ(lsp::TokenAt(lexed, 40), nullptr);            // the blank between "U3" and "["
}

// Each name the interpreter knows must have an entry in the reference.
TEST(LspReference, EveryCommandAndDirectiveHasItsHover) {
  const std::vector<std::string> commands = quavert::Interpreter::CommandNames();
  const std::vector<std::string> directives = quavert::Interpreter::DirectiveNames();
  ASSERT_FALSE(commands.empty());
  ASSERT_FALSE(directives.empty());
  for (const std::string& name : commands) {
    const lsp::ReferenceEntry* entry = lsp::FindReference(name);
    ASSERT_NE(entry, nullptr) << "command " << name;
    // This fails only when the markdown contains neither "(note)" nor "(command)".
    EXPECT_NE(std::string(entry->markdown).find("(note)") == std::string::npos &&
                  std::string(entry->markdown).find("(command)") == std::string::npos,
              true)
        << name;
  }
  for (const std::string& name : directives) {
    // Directives are looked up with their "#" in front.
    const lsp::ReferenceEntry* entry = lsp::FindReference("#" + name);
    ASSERT_NE(entry, nullptr) << "directive #" << name;
    EXPECT_STREQ(entry->kind, "directive");
    EXPECT_NE(std::string(entry->syntax), "") << name;
    // Each directive's example must begin with the directive itself.
    EXPECT_NE(std::string(entry->markdown).find("Example: `#" + name), std::string::npos) << name;
  }
  EXPECT_EQ(lsp::FindReference("#no-such-directive"), nullptr);
}

TEST(LspReference, HoverTextsAreTheReferenceTables) {
  // Cells of docs/language.md, as the table has them.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"#tempo", {"Syntax: real", "Range: 0.5 to 1000", "Default: 120", "Beats per minute.", "Example: `#tempo 140`"}},
      {"v", {"Syntax: `v`n, `v+`n", "Range: 0 to 128", "Default: 100", "Example: `v80 c v+ c`"}},
      {"$Q", {"Syntax: `$Qr`, `$Qa`", "Default: `r`", "Example: `$Qa c`"}},
      {"c", {"Semitone above `c`: 0", "Example: `c4` a quarter-note c"}},
      {"`", {"**`` ` ``** (command)", "Example: ``c `c c``"}},
  };
  // Each expected part only has to occur somewhere in the entry's markdown.
  for (const auto& [name, parts] : cases) {
    const lsp::ReferenceEntry* entry = lsp::FindReference(name);
    ASSERT_NE(entry, nullptr) << name;
    for (const std::string& part : parts)
      EXPECT_NE(std::string(entry->markdown).find(part), std::string::npos) << name << ": " << part;
  }
}

}  // namespace
