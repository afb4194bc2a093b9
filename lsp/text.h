// An open document's text in UTF-8 and the conversion between byte offsets
// and the protocol's positions: 0-based lines and columns counted in UTF-16
// code units. Line ends are CR LF, LF or CR, each one line, as the compiler
// counts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

struct Position {
  int64_t line = 0;
  int64_t character = 0;  // UTF-16 code units
};

class Text {
 public:
  explicit Text(std::string bytes = {});

  const std::string& Bytes() const { return bytes_; }
  size_t LineCount() const { return lineStarts_.size(); }
  // The first byte of a line and the byte where its line end starts.
  size_t LineStart(size_t line) const;
  size_t LineEnd(size_t line) const;
  // The byte a position stands at; positions past a line's end or past the
  // last line are taken as its end or the text's end.
  size_t Offset(Position position) const;
  // The position of a byte offset (past the end: the end).
  Position PositionOf(size_t offset) const;
  size_t LineOf(size_t offset) const;

  // Replaces the bytes between two positions.
  void Replace(Position from, Position to, std::string_view bytes);
  void Assign(std::string bytes);

 private:
  void IndexLines();

  std::string bytes_;
  std::vector<size_t> lineStarts_;
};

// The number of UTF-16 code units of UTF-8 bytes (a broken sequence counts
// one unit a byte).
int64_t Utf16Length(std::string_view bytes);

}  // namespace lsp
