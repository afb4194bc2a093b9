// The few calls that depend on the operating system. Porting quavert means
// rewriting platform.cpp alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quavert::platform {

// The one folder separator of file names on this platform.
inline constexpr char kSeparator = '/';
inline bool EndsWithSeparator(const std::string& path) {
  return !path.empty() && path.back() == kSeparator;
}
// Folder part of a path, ending with the separator ("" when there is none).
std::string FolderOf(const std::string& path);
// The path without its folder part.
std::string BaseName(const std::string& path);
// Whether the path is absolute on this platform.
bool IsAbsolutePath(const std::string& path);

// Full path of the library's own file, or empty when it cannot be told.
std::string LibraryPath();

// Milliseconds from an arbitrary origin; wraps at 2^32.
uint32_t MilliTimer();

// Existence tests; links are followed. Only regular files are files.
bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);

// Reads the whole of a regular file into out, unless it holds more than
// maxSize bytes; out is left alone unless the result is Ok. Missing: no
// regular file is there (none, a folder, a device or a FIFO).
enum class ReadResult { Ok, Missing, Failed, TooLarge };
ReadResult ReadWholeFile(const std::string& path, std::string& out, uint64_t maxSize = UINT64_MAX);

// A file saved atomically: its bytes go to a temporary file in the same
// folder, which Commit renames over the target. A failure to create or write
// the temporary file is remembered, not raised, so that the caller can go on
// to its end and meet its own errors first; Commit then reports it. Left
// without Commit, or failing, the temporary file is removed and the target
// is untouched.
class SaveFile {
 public:
  explicit SaveFile(const std::string& path);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  void Write(const void* data, size_t size);
  // Gives the file the target's permissions (a new file's by the umask when
  // there is none) and renames it over the target; true when saved.
  bool Commit();

 private:
  void Discard();

  std::string path_;
  std::vector<char> temp_;  // the temporary file's name, NUL-terminated
  int fd_ = -1;
  bool ok_ = false;
  bool renameFails_ = false;
};

// For tests: the next save fails at this step as if the system refused it.
enum class SaveFault { None, Write, Rename };
void InjectSaveFault(SaveFault fault);

// A decimal real number as the C locale reads it, whatever locale the host
// process has set. The text must be valid decimal syntax.
double ParseDecimal(const std::string& text);

}  // namespace quavert::platform
