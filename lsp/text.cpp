/*
 * Keeps a document's bytes together with an index of the byte where each line starts. Positions
 * made of a line and a UTF-16 column are converted to byte offsets and back by walking UTF-8
 * sequences one at a time. The constructor, Assign and Replace all end in IndexLines, so
 * lineStarts_ always matches bytes_ and always holds at least the 0 of the first line.
 */
#include "text.h"

#include <algorithm>

namespace lsp {

namespace {

// The length of the UTF-8 sequence that starts with byte b, and how many
// UTF-16 units it makes; a stray byte is one byte and one unit.
struct Sequence {
  size_t bytes;
  int64_t units;
};

Sequence SequenceAt(std::string_view text, size_t at) {
  const auto b = static_cast<unsigned char>(text[at]);
  // A lead byte of 110xxxxx gives 2 bytes, 1110xxxx gives 3 and 11110xxx gives 4; a continuation
  // byte or a bad lead counts as one stray byte. For example, 0xE2 >> 4 is 14, so three bytes.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  if (at + n > text.size()) return {1, 1};
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return {1, 1};
  // Only a four-byte sequence needs a surrogate pair, so it counts as two UTF-16 units.
  return {n, n == 4 ? 2 : 1};
}

}  // namespace

int64_t Utf16Length(std::string_view bytes) {
  int64_t units = 0;
  for (size_t at = 0; at < bytes.size();) {
    const Sequence s = SequenceAt(bytes, at);
    at += s.bytes;
    units += s.units;
  }
  return units;
}

Text::Text(std::string bytes) : bytes_(std::move(bytes)) { IndexLines(); }

void Text::Assign(std::string bytes) {
  bytes_ = std::move(bytes);
  IndexLines();
}

void Text::IndexLines() {
  lineStarts_.assign(1, 0);
  for (size_t i = 0; i < bytes_.size(); ++i) {
    // A CR directly before an LF is stepped over, so the pair makes one line end and the LF pushes
    // the next start. For "a\r\nb" the starts are 0 and 3.
    if (bytes_[i] == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') ++i;
    if (bytes_[i] == '\n' || bytes_[i] == '\r') lineStarts_.push_back(i + 1);
  }
}

size_t Text::LineStart(size_t line) const {
  return line < lineStarts_.size() ? lineStarts_[line] : bytes_.size();
}

size_t Text::LineEnd(size_t line) const {
  if (line + 1 >= lineStarts_.size()) return bytes_.size();
  // The byte just before the next line's start is the last byte of the line end; for CR LF, step
  // back once more to reach the CR.
  size_t end = lineStarts_[line + 1] - 1;
  if (end > lineStarts_[line] && bytes_[end] == '\n' && bytes_[end - 1] == '\r') --end;
  return end;
}

size_t Text::LineOf(size_t offset) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  // upper_bound finds the first start past offset, and the line is the one before it. Because
  // lineStarts_[0] is 0, that index is at least 1, so the result is never below zero.
  return static_cast<size_t>(after - lineStarts_.begin()) - 1;
}

size_t Text::Offset(Position position) const {
  if (position.line < 0) return 0;
  if (static_cast<uint64_t>(position.line) >= lineStarts_.size()) return bytes_.size();
  const size_t line = static_cast<size_t>(position.line);
  const size_t end = LineEnd(line);
  size_t at = lineStarts_[line];
  int64_t units = 0;
  while (at < end && units < position.character) {
    const Sequence s = SequenceAt(bytes_, at);
    // A position inside a surrogate pair stands at the character.
    if (units + s.units > position.character) break;
    at += s.bytes;
    units += s.units;
  }
  return std::min(at, end);
}

Position Text::PositionOf(size_t offset) const {
  offset = std::min(offset, bytes_.size());
  const size_t line = LineOf(offset);
  const size_t start = lineStarts_[line];
  return {static_cast<int64_t>(line), Utf16Length(std::string_view(bytes_).substr(start, offset - start))};
}

void Text::Replace(Position from, Position to, std::string_view bytes) {
  size_t begin = Offset(from);
  size_t end = Offset(to);
  // Positions given in reverse order still make a range to replace instead of a negative length.
  if (end < begin) std::swap(begin, end);
  bytes_.replace(begin, end - begin, bytes);
  IndexLines();
}

}  // namespace lsp
