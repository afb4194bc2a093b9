// The few calls that depend on the operating system. Porting quavert means
// rewriting platform.cpp alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quavert::platform {

// The one folder separator of file names on this platform.
inline constexpr char kSeparator = '/';
// The path as a folder's: with the separator at its end.
inline std::string AsFolder(std::string path) {
  if (path.empty() || path.back() != kSeparator) path += kSeparator;
  return path;
}
// Folder part of a path, ending with the separator ("" when there is none).
std::string FolderOf(const std::string& path);
// The path without its folder part.
std::string BaseName(const std::string& path);
// Whether the path is absolute on this platform.
bool IsAbsolutePath(const std::string& path);

// Full path of the library's own file as the system names it, or empty
// when it cannot be told.
std::string LibraryPath();

// Names. The library's names are code page 932; this system's are UTF-8.
// A name reaches the file system in its UTF-8 form, or as its bytes stand
// where only they name something (files unpacked without conversion). Pure
// ASCII names are the same in both forms and are tried once.

// A system name in code page 932, for the log and the project: a character
// that code page 932 lacks becomes '?', and bytes that are not UTF-8 stay as
// they are (most likely code page 932 already).
std::string Cp932FromSystem(std::string_view name);

// A name in both forms: the one for the calls below, the one to show.
struct FileName {
  std::string System;
  std::string Cp932;
  bool operator==(const FileName&) const = default;
};

enum class Kind { File, Folder };
// The system name under which the code page 932 name exists inside folder
// (a system name ending with the separator, or "" for the current folder)
// as a regular file or as a folder: the UTF-8 form first, then the bytes as
// they stand. Nothing when neither exists.
std::optional<std::string> Locate(const std::string& folder, const std::string& name, Kind kind);
// The system name to save the code page 932 name under: the form under which
// something exists already, the UTF-8 form first; else the form whose folder
// exists; else the UTF-8 form.
std::string SaveName(const std::string& name);

// An environment variable; nothing when it is not set.
std::optional<std::string> Environment(const char* name);
// Where an installed quavert keeps its configuration and its shared data:
// the folders the build names relative to the library's, found from the
// library's own folder, so that a moved installation keeps them (system
// names, each ending with the separator; "" when they cannot be told).
std::string InstalledConfigFolder();
std::string InstalledDataFolder();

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

// The two steps of a save that can fail for reasons of the system; tests
// hand the save steps that fail.
class SaveSteps {
 public:
  virtual ~SaveSteps() = default;
  // Writes all of data to fd; false when the system refused.
  virtual bool Write(int fd, const char* data, size_t size);
  // Puts the file `from` in the place of `to`.
  virtual bool Replace(const char* from, const char* to);
};

// A file saved atomically: its bytes go to a temporary file in the same
// folder, which Commit renames over the target. A failure to create or write
// the temporary file is remembered, not raised, so that the caller can go on
// to its end and meet its own errors first; Commit then reports it. Left
// without Commit, or failing, the temporary file is removed and the target
// is untouched. The temporary file is made with the mode a new file gets
// (0666 less the process's umask, applied by the system), and given the
// target's mode when there is one; the umask itself is never changed.
class SaveFile {
 public:
  explicit SaveFile(const std::string& path, SaveSteps* steps = nullptr);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  void Write(const void* data, size_t size);
  // Gives the file the target's permissions and renames it over the target;
  // true when saved.
  bool Commit();

 private:
  void Discard();

  std::string path_;
  std::string temp_;
  SaveSteps defaultSteps_;
  SaveSteps* steps_;
  int fd_ = -1;
  bool ok_ = false;
};

// A decimal real number as the C locale reads it, whatever locale the host
// process has set. The text must be valid decimal syntax.
double ParseDecimal(const std::string& text);

}  // namespace quavert::platform
