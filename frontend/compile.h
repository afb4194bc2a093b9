// Compiling one source file in memory through the library's interface for
// tools, saving its project, and printing its log in the form asked for.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console.h"
#include "encoding.h"
#include "quavert/quavert.h"

namespace frontend {

enum class Language { Japanese, English };

// How errors and hints are printed: the classic log, whole, on standard
// output; or the editor form, each on standard error as FILE:LINE:COLUMN:.
enum class LogForm { Classic, Editor };

struct CompileOptions {
  Encoding encoding = Encoding::Auto;
  Language language = Language::Japanese;
  LogForm form = LogForm::Classic;
  bool strict = false;   // hints are errors: nothing is written
  std::string output;    // -o: the project's name; empty: beside the source
  bool save = true;      // write the project at all
};

struct ResultFree {
  void operator()(quavert_result* r) const { quavert_result_free(r); }
};
using Result = std::unique_ptr<quavert_result, ResultFree>;

// A compiled song.
struct Compiled {
  Result result;
  bool utf8 = false;  // the text, and so the result's names and log, are UTF-8
  std::string text;   // the text compiled
};

// The text of the messages of the program's own in the language set.
void SetLanguage(Language language);
const char* Say(const struct Message& text);

// Reads, compiles and saves one file and prints its log; returns its exit
// status (0, 1 for a file that cannot be read or a compile error, 2 for a
// project that cannot be saved) and sets compiled when the song compiled.
// failed is set when the file was read but its text, compile or save failed.
int CompileFile(const std::string& file, const CompileOptions& options, Console& console,
                std::optional<Compiled>& compiled, bool& failed);

// Prints a message of the program's about a file: a classic "[エラー]" or
// "[ヒント]" line on standard output, or "FILE: error: TEXT" on standard
// error. text is code page 932, or UTF-8 when textUtf8 is set.
void Report(Console& console, const CompileOptions& options, const std::string& file, bool error,
            const std::string& text, bool textUtf8 = false);

// A message that names a file, filled in: in UTF-8 when the name is UTF-8
// beyond ASCII, so that it is shown whole, else in code page 932. Sets utf8.
std::string Naming(const struct Message& message, const std::string& name, bool& utf8);

// The project's name for a source's name: its extension replaced, walking the
// name by characters of its own encoding.
std::string ProjectName(const std::string& source);

// The files a source names with #voice, as they may be found from the
// current folder or from the source's folder.
std::vector<std::string> VoiceFiles(const std::string& source, const std::string& text);

// The folder part of a file's name, "." for none.
std::string FolderOf(const std::string& file);

// Lines re-joined with CR LF, the last one included, in a text without NUL.
std::string JoinLines(std::string data);

}  // namespace frontend
