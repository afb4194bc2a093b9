// The scanner: a cursor over the source text with its line count, comment
// depth and work budget, and the readers of numbers, lengths and lists.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text.h"
#include "wrapping.h"

namespace quavert {

// A number as written: an optional "%", an optional sign, decimal digits.
struct Number {
  int32_t Value = 0;
  bool Percent = false;  // written with a leading "%"
};

// Reads the caller's text in place, one byte at a time with a one-byte step
// back. It counts every byte it yields, a byte read again after a step back
// or a jump included, so that text re-read by repeats cannot make a compile
// run without end: past `budget` bytes it raises the expansion error. A byte
// looked at with Peek and left is neither yielded nor counted.
class Scanner {
 public:
  static constexpr uint64_t kDefaultBudget = uint64_t{1} << 28;

  explicit Scanner(std::string_view text, uint64_t budget = kDefaultBudget)
      : data_(reinterpret_cast<const uint8_t*>(text.data())),
        size_(text.size()),
        budget_(budget),
        budgetEnd_(budget),
        stop_(std::min<uint64_t>(size_, budget)) {}

  // --- the cursor ---

  // Bytes are ints, as in C's getc: 0 to 255, or kEnd past the text.
  static constexpr int kEnd = -1;

  // The next byte, without taking it.
  int Peek() const {
    if (pos_ < stop_) [[likely]] return data_[pos_];
    if (pos_ >= size_) return kEnd;  // the end of the text, else of the budget
    ThrowExpansionLimit();
  }
  // Takes the next byte.
  int Next() {
    const int c = Peek();
    if (c != kEnd) ++pos_;
    return c;
  }
  // Takes the byte that Peek just showed.
  void Skip() { ++pos_; }
  // Steps back over the byte just taken; it will be yielded, and cost, again.
  void Back() {
    if (pos_ == 0) return;
    --pos_;
    Restop(budgetEnd_ - 1);
  }
  // The bytes from the cursor on that can be looked at and taken without
  // the checks of Peek: the rest of the text within the budget.
  const uint8_t* Ahead() const { return data_ + pos_; }
  size_t AheadSize() const { return stop_ > pos_ ? static_cast<size_t>(stop_ - pos_) : 0; }
  // Takes n of the bytes that Ahead showed.
  void Take(size_t n) { pos_ += n; }
  size_t Position() const { return pos_; }
  std::string_view Text() const { return {reinterpret_cast<const char*>(data_), size_}; }
  // The bytes yielded so far, each counted as often as it was yielded.
  uint64_t Spent() const { return budget_ - (budgetEnd_ - pos_); }
  uint64_t Budget() const { return budget_; }
  // Moves the cursor (repeats jump back and out); the budget left stays.
  void Seek(size_t position) {
    if (position > size_) position = size_;
    const uint64_t left = budgetEnd_ - pos_;
    pos_ = position;
    Restop(pos_ + left);
  }

  int32_t Line() const { return line_; }
  void SetLine(int32_t line) { line_ = line; }
  void AddLines(int32_t count) { line_ = wrap::Add(line_, count); }
  // Counts a line break whose first byte c was just taken, taking the LF of
  // a CR LF pair with it.
  void CountLineBreak(int c) {
    line_ = wrap::Add(line_, 1);
    if (c == '\r' && Peek() == '\n') Skip();
  }

  // --- readers ---

  // Skips blanks and line breaks; true when a byte follows. The common case,
  // a byte that is no blank, is decided here.
  bool SkipBlanks() { return Peek() > ' ' || SkipBlanksSlow(); }
  // A number after blanks. Without digits none is read, but a "%" or sign
  // before them stays taken. The common case, digits right away, is decided here.
  std::optional<Number> ReadNumber() {
    Number number;
    if (!TakeNumber(number)) return std::nullopt;
    return number;
  }
  // A sum of numbers joined by "+", "^" or "-" (each sign for its own term).
  // None when no number was read or a term after an operator has no number.
  std::optional<int32_t> ReadExpression() { return ReadTerms<false>(0, 0); }
  // A sum of lengths: a number n is a 1/n note in clocks (4 a quarter), "%n"
  // n clocks, 0 or a missing number the default length; each "." adds half
  // of what came before it. None when neither number nor dot was read.
  std::optional<int32_t> ReadLength(int32_t defaultLength, int32_t timebase) {
    return ReadTerms<true>(defaultLength, timebase);
  }
  // Expressions separated by commas; empty when the first is none.
  std::vector<int32_t> ReadNumberList();

  // --- comments ---

  // After a '/' was taken: a "//" comment to the line end, or a "/* */"
  // comment, which nests. Any other byte is dropped with the '/'. False when
  // a block comment is still open at the end of the text.
  bool SkipComment();

 private:
  [[noreturn]] void ThrowExpansionLimit() const;
  void Restop(uint64_t budgetEnd) {
    budgetEnd_ = budgetEnd;
    stop_ = std::min<uint64_t>(size_, budgetEnd_);
  }
  bool SkipBlanksSlow();
  // ReadNumber for the readers: a result in registers or memory of the
  // caller's, never a small struct written in parts and read back whole,
  // which stalls the processor on every note.
  bool TakeNumber(Number& number) {
    if (!SkipBlanks() || !IsDigit(Peek())) return TakeNumberSlow(number);
    number.Value = ReadDigits();
    number.Percent = false;
    return true;
  }
  bool TakeNumberSlow(Number& number);
  // A run of decimal digits, in 32-bit arithmetic that wraps.
  int32_t ReadDigits() {
    int32_t value = 0;
    for (int c; (c = Peek()) >= '0' && c <= '9';) {
      Skip();
      value = wrap::Add(wrap::Mul(value, 10), c - '0');
    }
    return value;
  }
  // The sum behind ReadExpression and, as lengths, ReadLength; inlined for
  // the same reason as TakeNumber.
  template <bool kLengths>
  [[gnu::always_inline]] std::optional<int32_t> ReadTerms(int32_t defaultLength, int32_t timebase);
  void SkipBlockComment();

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  uint64_t budget_;
  uint64_t budgetEnd_;  // the position at which the budget runs out
  uint64_t stop_;       // min(size_, budgetEnd_)
  int32_t line_ = 1;
  int32_t commentDepth_ = 0;
};

// Defined here so that it inlines into its callers.
template <bool kLengths>
inline std::optional<int32_t> Scanner::ReadTerms(int32_t defaultLength, int32_t timebase) {
  int32_t sum = 0;
  int32_t count = 0;
  bool subtract = false;
  while (SkipBlanks()) {
    Number number;
    const bool read = TakeNumber(number);
    if (read) ++count;
    int32_t term;
    if constexpr (!kLengths) {
      if (!read) return std::nullopt;
      term = number.Value;
    } else {
      if (number.Value == 0)
        term = defaultLength;
      else if (!number.Percent)
        term = wrap::Div(wrap::Mul(timebase, 4), number.Value);
      else
        term = number.Value;
      int32_t half = term;
      while (Peek() == '.') {
        Skip();
        half /= 2;
        term = wrap::Add(term, half);
        ++count;
      }
    }
    sum = subtract ? wrap::Sub(sum, term) : wrap::Add(sum, term);
    if (!SkipBlanks()) break;
    const int op = Peek();
    if (op != '+' && op != '^' && op != '-') break;
    Skip();
    subtract = op == '-';
  }
  if (count == 0) return std::nullopt;
  return sum;
}

}  // namespace quavert
