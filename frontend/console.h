// Standard output of the program. Every line it prints goes through here,
// as code page 932 text, and leaves in the terminal's encoding.
#pragma once

#include <string>
#include <string_view>

namespace frontend {

class Console {
 public:
  // utf8: convert for a UTF-8 terminal; else print the bytes as they stand.
  explicit Console(bool utf8) : utf8_(utf8) {}

  void Write(std::string_view cp932);
  void Line(std::string_view cp932);  // the text and a line break
  void Flush();

 private:
  bool utf8_;
};

// printf-style formatting into a byte string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace frontend
