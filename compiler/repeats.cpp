// Repeats "[count ... : ... ]". A repeat is expanded by reading its body
// again: ']' moves the cursor back to just after the '[' and its count, and
// each pass interprets the body anew.
#include "errors.h"
#include "interpreter.h"
#include "messages.h"

namespace quavert {

void Interpreter::RepeatOpen(uint8_t) {
  if (repeats_.size() >= kRepeatLimit) throw CompileError(msg::RepeatTooDeep);
  RepeatEntry entry;
  entry.Remaining = scanner_.ReadExpression().value_or(2);
  entry.Start = scanner_.Position();
  entry.End = entry.Start;
  entry.Line = scanner_.Line();
  entry.EndLine = entry.Line;
  repeats_.push_back(entry);
}

// ':' leaves the last pass here, for the byte after the ']'.
void Interpreter::RepeatBreak(uint8_t) {
  if (repeats_.empty()) throw CompileError(msg::RepeatBreakOutside);
  const RepeatEntry& entry = repeats_.back();
  if (entry.End > entry.Start && entry.Remaining <= 1) {
    scanner_.Seek(entry.End);
    scanner_.SetLine(entry.EndLine);
  }
}

void Interpreter::RepeatClose(uint8_t) {
  if (repeats_.empty()) throw CompileError(msg::RepeatNotOpen);
  RepeatEntry& entry = repeats_.back();
  entry.End = scanner_.Position() - 1;
  entry.EndLine = scanner_.Line();
  // A count of 0 or less plays once; never wrap round to a huge count.
  entry.Remaining = entry.Remaining > 0 ? entry.Remaining - 1 : 0;
  if (entry.Remaining > 0) {
    scanner_.SetLine(entry.Line);
    scanner_.Seek(entry.Start);
  } else {
    repeats_.pop_back();
  }
}

}  // namespace quavert
