/*
 * The scanner's slow paths: blanks past the first byte, numbers with "%" or a sign, comma lists,
 * and comments, nested block comments among them. All of them read through Peek, Next and Skip, so
 * each byte taken counts against the budget. Line breaks go through CountLineBreak, so a CR LF
 * pair counts as one line.
 */
#include "scanner.h"

#include "errors.h"
#include "messages.h"

namespace quavert {

// Reports the whole budget set at construction, not what is left of it.
void Scanner::ThrowExpansionLimit() const {
  throw CompileError(msg::ExpansionLimit, static_cast<int>(budget_));
}

bool Scanner::SkipBlanksSlow() {
  for (int c; (c = Peek()) != kEnd;) {
    if (c == '\t' || c == ' ') {
      Skip();
    } else if (c == '\n' || c == '\r') {
      Skip();
      CountLineBreak(c);
    } else {
      return true;
    }
  }
  return false;
}

bool Scanner::TakeNumberSlow(Number& number) {
  bool percent = false;
  if (Peek() == '%') {
    percent = true;
    Skip();
  }
  bool negative = false;
  if (const int c = Peek(); c == '+' || c == '-') {
    negative = c == '-';
    Skip();
  }
  if (!IsDigit(Peek())) return false;  // "%" and sign stay taken
  number.Value = ReadDigits();
  if (negative) number.Value = wrap::Neg(number.Value);
  number.Percent = percent;
  return true;
}

std::vector<int32_t> Scanner::ReadNumberList() {
  std::vector<int32_t> list;
  // A trailing comma is taken before the missing expression ends the list.
  while (const std::optional<int32_t> value = ReadExpression()) {
    list.push_back(*value);
    if (Peek() != ',') break;
    Skip();
  }
  return list;
}

void Scanner::SkipBlockComment() {
  enum Class { kOther, kStar, kSlash };
  Class previous = kOther;
  while (commentDepth_ > 0) {
    const int c = Next();
    if (c == kEnd) break;
    Class current;
    if (c == '\n' || c == '\r') {
      CountLineBreak(c);
      current = previous;  // line breaks are transparent to the pairing
    } else {
      current = c == '*' ? kStar : c == '/' ? kSlash : kOther;
    }
    if (previous == kStar && current == kSlash)
      --commentDepth_;
    else if (previous == kSlash && current == kStar)
      ++commentDepth_;
    previous = current;
  }
}

bool Scanner::SkipComment() {
  const int c = Next();
  if (c == '/') {
    for (int d; (d = Next()) != kEnd;) {
      if (d == '\n' || d == '\r') {
        CountLineBreak(d);
        break;
      }
    }
  } else if (c == '*') {
    ++commentDepth_;
    SkipBlockComment();
    return commentDepth_ == 0;
  }
  return true;
}

}  // namespace quavert
