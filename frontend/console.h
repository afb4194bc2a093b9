// Standard output and standard error of the program. Every line it prints
// goes through here, as code page 932 or UTF-8 text, and leaves in the
// terminal's encoding.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace frontend {

class Console {
 public:
  // utf8: for a UTF-8 terminal; else code page 932, the bytes as they stand.
  // out: where standard output's lines go.
  explicit Console(bool utf8, std::FILE* out = stdout) : utf8_(utf8), out_(out) {}

  // Text in code page 932, or in UTF-8 when textUtf8 is set.
  void Write(std::string_view text, bool textUtf8 = false);
  void Line(std::string_view text, bool textUtf8 = false);  // the text and a line break
  // The same on standard error.
  void ErrorLine(std::string_view text, bool textUtf8 = false);
  void Flush();

  // What would go to standard output goes to standard error from now on:
  // standard output carries data.
  void OutputToError() { out_ = stderr; }
  bool Utf8() const { return utf8_; }
  bool OutIsTerminal() const;

 private:
  void Put(std::FILE* to, std::string_view text, bool textUtf8);

  bool utf8_;
  std::FILE* out_;
};

// printf-style formatting into a byte string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace frontend
