// A light reading of a song for the editor: where its notes, lengths,
// commands, directives, comments and numbers stand, its repeats and its unit
// sections. It follows the compiler's reading closely enough to colour and
// explain the text; the compiler alone decides what the text means.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lsp {

enum class TokenKind { kNote, kLength, kCommand, kDirective, kValue, kComment, kNumber };

struct Token {
  TokenKind kind;
  size_t offset;
  size_t length;
  std::string name;  // a note's letter, a command's name, "#name" of a directive in lower case
};

struct Directive {
  std::string name;         // lower case, without "#" and without "@n"
  std::optional<int> entry; // n of "#name@n"
  size_t offset;            // of the "#"
  size_t valueOffset;
  std::string value;        // blanks around it removed
};

struct UnitMark {
  size_t offset;  // of the "U"
  int unit;       // -1 when its number cannot be read
};

struct Repeat {
  size_t open;   // "["
  size_t close;  // its "]"
};

struct Lexed {
  std::vector<Token> tokens;  // in the order of the text
  std::vector<Directive> directives;
  std::vector<UnitMark> units;
  std::vector<Repeat> repeats;
};

Lexed Lex(const std::string& text);

// The token that holds the byte at offset, if any.
const Token* TokenAt(const Lexed& lexed, size_t offset);

}  // namespace lsp
