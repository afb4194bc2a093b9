/*
 * Scans a song's text once from left to right, dispatching on the byte at the shared read position
 * i_ to methods that each consume one construct and append to a single Lexed result. Every branch
 * must move i_ forward, or Run would loop forever; a byte that no branch recognises is skipped as
 * one whole UTF-8 character. Tokens are appended as they are read, so they stay in text order, and
 * TokenAt relies on that for its binary search.
 */
#include "lexer.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace lsp {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

class Lexer {
 public:
  explicit Lexer(const std::string& text) : s_(text) {}

  Lexed Run() {
    // Offsets of "[" still open; each "]" pairs with the latest one. A "]" with nothing open still
    // becomes a command token but records no repeat, and a "[" never closed is dropped.
    std::vector<size_t> open;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '/') {
        Slash();
      } else if (c == '#') {
        DirectiveLine();
      } else if ((c >= 'a' && c <= 'g') || c == 'r') {
        Note();
      } else if (IsDigit(c)) {
        Number();
      } else if (c == '[') {
        open.push_back(i_);
        Command("[", 1, Argument::kNumbers);
      } else if (c == ']') {
        if (!open.empty()) {
          out_.repeats.push_back({open.back(), i_});
          open.pop_back();
        }
        Command("]", 1, Argument::kNone);
      } else if (!TryCommand()) {
        i_ += CharacterLength();
      }
    }
    // Pairs are recorded when they close, so "[a[b]c]" yields the inner pair first; sorting by the
    // opening offset restores text order.
    std::sort(out_.repeats.begin(), out_.repeats.end(),
              [](const Repeat& a, const Repeat& b) { return a.open < b.open; });
    return std::move(out_);
  }

 private:
  enum class Argument { kNone, kNumbers, kLength };

  char At(size_t at) const { return at < s_.size() ? s_[at] : '\0'; }

  // The length is read from the lead byte: below 0xC0 (ASCII or a stray continuation byte) 1,
  // below 0xE0 2, below 0xF0 3, else 4. It is capped at the bytes left, so a sequence cut short at
  // the end never runs past the text.
  size_t CharacterLength() const {
    const auto b = static_cast<unsigned char>(s_[i_]);
    size_t n = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    return std::min(n, s_.size() - i_);
  }

  // Empty spans are dropped, so callers may call Add even when nothing was read, such as a
  // directive with no value.
  void Add(TokenKind kind, size_t from, size_t to, std::string name = {}) {
    if (to > from) out_.tokens.push_back({kind, from, to - from, std::move(name)});
  }

  size_t LineEndFrom(size_t at) const {
    while (at < s_.size() && !IsLineEnd(s_[at])) ++at;
    return at;
  }

  void Slash() {
    const size_t from = i_;
    if (At(i_ + 1) == '/') {
      i_ = LineEndFrom(i_);
      Add(TokenKind::kComment, from, i_);
    } else if (At(i_ + 1) == '*') {
      int depth = 0;
      while (i_ < s_.size()) {
        if (s_[i_] == '/' && At(i_ + 1) == '*') {
          ++depth;
          i_ += 2;
        } else if (s_[i_] == '*' && At(i_ + 1) == '/') {
          i_ += 2;
          if (--depth == 0) break;
        } else {
          ++i_;
        }
      }
      Add(TokenKind::kComment, from, i_);
    } else {
      // A slash and the character after it are dropped.
      ++i_;
      if (i_ < s_.size() && !IsLineEnd(s_[i_])) i_ += CharacterLength();
      // "/x" becomes a "/" command two bytes long; a slash right before a line end is one byte.
      Add(TokenKind::kCommand, from, i_, "/");
    }
  }

  void DirectiveLine() {
    const size_t from = i_;
    const size_t end = LineEndFrom(i_);
    size_t nameEnd = i_ + 1;
    while (nameEnd < end && !IsBlank(s_[nameEnd])) ++nameEnd;
    std::string name(s_.substr(from + 1, nameEnd - from - 1));
    for (char& ch : name)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    Directive directive{name, std::nullopt, from, end, {}};
    // "#voice@12" gives the name "voice" and entry 12; "#voice@" or "#voice@x" give entry 0, and
    // no "@" leaves entry empty. Digits stop adding once n reaches INT_MAX / 10, so n always fits
    // an int.
    if (const size_t at = name.find('@'); at != std::string::npos) {
      directive.name = name.substr(0, at);
      long n = 0;
      bool digits = at + 1 < name.size();
      for (size_t k = at + 1; k < name.size() && digits; ++k) {
        digits = IsDigit(name[k]);
        if (digits && n < INT_MAX / 10) n = n * 10 + (name[k] - '0');
      }
      directive.entry = digits ? static_cast<int>(n) : 0;
    }
    size_t value = nameEnd;
    while (value < end && IsBlank(s_[value])) ++value;
    size_t valueEnd = end;
    while (valueEnd > value && IsBlank(s_[valueEnd - 1])) --valueEnd;
    directive.valueOffset = value;
    directive.value = s_.substr(value, valueEnd - value);
    // The token spans "#name@n" but is named without "@n", so "#Voice@1" is named "#voice".
    Add(TokenKind::kDirective, from, nameEnd, "#" + directive.name);
    Add(TokenKind::kValue, value, valueEnd);
    out_.directives.push_back(std::move(directive));
    // Stopping at the line end leaves the CR or LF for Run to skip.
    i_ = end;
  }

  // Blanks and bar lines that may stand inside a note.
  size_t SkipInNote(size_t at) const {
    while (at < s_.size() && (IsBlank(s_[at]) || s_[at] == '|')) ++at;
    return at;
  }

  // For "c + 4" the note token covers "c +" (letter and modifiers, not the blanks after them), and
  // the length starts at "4".
  void Note() {
    const size_t from = i_;
    const std::string letter(1, s_[i_]);
    ++i_;
    size_t at = SkipInNote(i_);
    while (At(at) == '+' || At(at) == '-' || At(at) == '*') {
      i_ = at + 1;
      at = SkipInNote(i_);
    }
    Add(TokenKind::kNote, from, i_, letter);
    const char c = At(at);
    if (IsDigit(c) || c == '%' || c == '.') {
      i_ = at;
      Length();
    } else if (c == '^') {
      const size_t ties = at;
      while (At(at) == '^') {
        i_ = at + 1;
        at = SkipInNote(i_);
      }
      Add(TokenKind::kLength, ties, i_);
    }
    at = SkipInNote(i_);
    // A "&", even after blanks or bar lines, becomes its own command token.
    if (At(at) == '&') {
      Add(TokenKind::kCommand, at, at + 1, "&");
      i_ = at + 1;
    }
  }

  // A length expression: terms of digits (or "%" and digits) with dots,
  // joined by "+", "^" and "-".
  void Length() {
    const size_t from = i_;
    // "4.+8" is one token: after "4." the "+" is followed by a digit, so the loop goes on to read
    // "8". In "c4-" the "-" ends the length and is left for the next scan.
    for (;;) {
      if (At(i_) == '%') ++i_;
      while (IsDigit(At(i_))) ++i_;
      while (At(i_) == '.') ++i_;
      const char op = At(i_);
      const char next = At(i_ + 1);
      if ((op == '+' || op == '^' || op == '-') && (IsDigit(next) || next == '%' || next == '.'))
        ++i_;
      else
        break;
    }
    Add(TokenKind::kLength, from, i_);
  }

  void Number() {
    const size_t from = i_;
    while (IsDigit(At(i_))) ++i_;
    Add(TokenKind::kNumber, from, i_);
  }

  // Numbers, signs, sums and commas right after a command; returns the value
  // of the first number, if there is one.
  std::optional<long> Numbers() {
    // Each run of digits is its own number token; the joiners get no token. For "1,2+3" the first
    // value, 1, is returned.
    std::optional<long> first;
    for (;;) {
      const char c = At(i_);
      if (IsDigit(c)) {
        const size_t from = i_;
        long value = 0;
        while (IsDigit(At(i_))) {
          // The value stops growing once it reaches INT_MAX / 10, so a long run of digits cannot
          // overflow.
          if (value < INT_MAX / 10) value = value * 10 + (s_[i_] - '0');
          ++i_;
        }
        if (!first) first = value;
        Add(TokenKind::kNumber, from, i_);
      } else if ((c == '+' || c == '-' || c == '^' || c == ',') && IsDigit(At(i_ + 1))) {
        ++i_;
      } else {
        return first;
      }
    }
  }

  void Command(const char* name, size_t length, Argument argument) {
    const size_t from = i_;
    i_ += length;
    Add(TokenKind::kCommand, from, i_, name);
    if (argument == Argument::kNumbers) Numbers();
    if (argument == Argument::kLength && (IsDigit(At(i_)) || At(i_) == '%' || At(i_) == '.')) Length();
  }

  bool TryCommand() {
    const char c = s_[i_];
    const char next = At(i_ + 1);
    const size_t from = i_;
    // The two-character forms are tried before the one-letter lists below, so "PT" and "Po" are
    // never read as "P", and "$F", "$K" and "$Q" are never read as "$".
    if (c == 'P' && next == 'T') {
      Command("PT", 2, Argument::kNumbers);
    } else if (c == 'P' && next == 'o') {
      Command("Po", 2, Argument::kLength);
    } else if (c == '$' && (next == 'F' || next == 'K' || next == 'Q')) {
      // "$F+ceg" takes the sign and the note letters after it, and "$Fn" takes the "n". "$K" then
      // takes one sign and "$Q" one "r" or "a". Only "$F" reads numbers afterwards.
      const std::string name{'$', next};
      i_ += 2;
      if (next == 'F') {
        if (At(i_) == '+' || At(i_) == '-') {
          ++i_;
          while (At(i_) >= 'a' && At(i_) <= 'g') ++i_;
        } else if (At(i_) == 'n') {
          ++i_;
        }
      } else if ((next == 'K' && (At(i_) == '+' || At(i_) == '-')) ||
                 (next == 'Q' && (At(i_) == 'r' || At(i_) == 'a'))) {
        ++i_;
      }
      Add(TokenKind::kCommand, from, i_, name);
      if (next == 'F') Numbers();
    } else if (c == 'l') {
      Command("l", 1, Argument::kLength);
    } else if (c == 'v' || c == 'q') {
      i_ += 1;
      while (At(i_) == '+' || At(i_) == '-' || (c == 'q' && At(i_) == '%')) ++i_;
      Add(TokenKind::kCommand, from, i_, std::string(1, c));
      Numbers();
    } else if (c == 'K' || c == 'p') {
      i_ += 1;
      if (At(i_) == '-') ++i_;
      Add(TokenKind::kCommand, from, i_, std::string(1, c));
      Numbers();
    } else if (c == 'U') {
      Command("U", 1, Argument::kNone);
      const std::optional<long> unit = Numbers();
      // A "U" with no digits after it is recorded with unit -1.
      out_.units.push_back({from, unit && *unit <= INT_MAX ? static_cast<int>(*unit) : -1});
    } else if (std::string_view("ovPV@GtTM").find(c) != std::string_view::npos) {
      Command(std::string(1, c).c_str(), 1, Argument::kNumbers);
    } else if (std::string_view("<>\"`:$").find(c) != std::string_view::npos) {
      Command(std::string(1, c).c_str(), 1, Argument::kNone);
    } else {
      // On false, Run skips one character, so an unknown letter such as "X" yields no token.
      return false;
    }
    return true;
  }

  // Only a reference is held, so the text must outlive the Lexer; Lex builds and runs it within
  // one expression.
  const std::string& s_;
  size_t i_ = 0;
  Lexed out_;
};

}  // namespace

Lexed Lex(const std::string& text) { return Lexer(text).Run(); }

const Token* TokenAt(const Lexed& lexed, size_t offset) {
  // upper_bound finds the first token starting after offset. The one before it holds the byte only
  // if offset falls within its length: with tokens at 0 (length 3) and 5, offset 4 gives nullptr.
  const auto after = std::upper_bound(lexed.tokens.begin(), lexed.tokens.end(), offset,
                                      [](size_t at, const Token& t) { return at < t.offset; });
  if (after == lexed.tokens.begin()) return nullptr;
  const Token& token = *(after - 1);
  return offset < token.offset + token.length ? &token : nullptr;
}

}  // namespace lsp
