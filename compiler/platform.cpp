#include "platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "text.h"

namespace quavert::platform {

namespace {
void Anchor() {}
}  // namespace

std::string LibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Anchor), &info) == 0 || info.dli_fname == nullptr) return {};
  std::string path = info.dli_fname;
  if (char* resolved = realpath(path.c_str(), nullptr)) {
    path = resolved;
    free(resolved);
  }
  return path;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind(kSeparator);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind(kSeparator);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == kSeparator; }

namespace {


bool Exists(const std::string& path, Kind kind) {
  return kind == Kind::File ? FileExists(path) : DirectoryExists(path);
}

}  // namespace

std::string Cp932FromSystem(std::string_view name) {
  if (IsAscii(name)) return std::string(name);
  return Cp932FromUtf8(name);
}

std::optional<std::string> Locate(const std::string& folder, const std::string& name, Kind kind) {
  const std::optional<std::string> utf8 = Utf8FromCp932(name);
  if (utf8 && Exists(folder + *utf8, kind)) return folder + *utf8;
  if (utf8 != name && Exists(folder + name, kind)) return folder + name;
  return std::nullopt;
}

std::string SaveName(const std::string& name) {
  const std::optional<std::string> utf8 = Utf8FromCp932(name);
  if (!utf8 || *utf8 == name) return name;
  const auto present = [](const std::string& path) {
    struct stat st{};
    return lstat(path.c_str(), &st) == 0;
  };
  const auto folderExists = [](const std::string& path) {
    const std::string folder = FolderOf(path);
    return folder.empty() || DirectoryExists(folder);
  };
  if (present(*utf8)) return *utf8;
  if (present(name)) return name;
  if (!folderExists(*utf8) && folderExists(name)) return name;
  return *utf8;
}

std::optional<std::string> Environment(const char* name) {
#ifdef __EMSCRIPTEN__  // no raised rights in a browser, nor this call
  const char* value = getenv(name);
#else
  // Not taken from the environment of a program running with raised rights.
  const char* value = secure_getenv(name);
#endif
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// An installed library's folders, relative to the library's own folder; a
// build that names none has none.
#ifndef QUAVERT_SYSCONFDIR
#define QUAVERT_SYSCONFDIR ""
#endif
#ifndef QUAVERT_DATADIR
#define QUAVERT_DATADIR ""
#endif

namespace {
std::string FromLibrary(const char* relative) {
  const std::string library = LibraryPath();
  if (*relative == '\0' || library.empty()) return "";
  return AsFolder(FolderOf(library) + relative);
}
}  // namespace

std::string InstalledConfigFolder() { return FromLibrary(QUAVERT_SYSCONFDIR); }
std::string InstalledDataFolder() { return FromLibrary(QUAVERT_DATADIR); }

uint32_t MilliTimer() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

bool DirectoryExists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only regular files count: a device such as /dev/zero would never end, and
// opening a FIFO would wait for a writer.
bool FileExists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ReadResult ReadWholeFile(const std::string& path, std::string& out, uint64_t maxSize) {
  // Non-blocking, so that a FIFO put in the file's place cannot hold the open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FileExists(path) ? ReadResult::Failed : ReadResult::Missing;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return ReadResult::Missing;
  }
  if (static_cast<uint64_t>(st.st_size) > maxSize) {
    close(fd);
    return ReadResult::TooLarge;
  }
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    if (data.size() + static_cast<size_t>(n) > maxSize) {  // it grew while read
      close(fd);
      return ReadResult::TooLarge;
    }
    data.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  out.swap(data);
  return ReadResult::Ok;
}

namespace {

bool WriteAll(int fd, const char* p, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool SaveSteps::Write(int fd, const char* data, size_t size) { return WriteAll(fd, data, size); }

SaveFile::SaveFile(const std::string& path, SaveSteps* steps) : path_(path), steps_(steps ? steps : &defaultSteps_) {
  if (path.empty() || path.back() == '/') return;
  // A short name of its own beside the target, so that a target name near
  // the length limit still has room for it. Made with O_EXCL under a name
  // drawn anew until one is free; the system gives it the mode of a new
  // file.
  const std::string folder = FolderOf(path);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t seed = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(getpid()) << 32) ^
                  reinterpret_cast<uintptr_t>(this);
  static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    std::string name = folder + ".quavert-";
    for (int i = 0; i < 6; ++i) name += kDigits[(seed >> (16 + 5 * i)) % 36];
    fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0)
      temp_ = std::move(name);
    else if (errno != EEXIST)
      break;
  }
  ok_ = fd_ >= 0;
}

SaveFile::~SaveFile() { Discard(); }

void SaveFile::Write(const void* data, size_t size) {
  ok_ = ok_ && steps_->Write(fd_, static_cast<const char*>(data), size);
}

// Puts the file `from` in the place of `to`. A regular file there is swapped
// out in one step and then removed, before the new file's data is started on
// its way to the disk. Replaced by rename, it would be removed only after
// that writing had begun (a rename over a file starts it on some file
// systems), and its removal, which may wait for its blocks to be discarded on
// the disk, would queue behind it. Starting the writing at once keeps what a
// rename over a file gives: a crash soon after finds the new data.
bool SaveSteps::Replace(const char* from, const char* to) {
#ifndef __EMSCRIPTEN__  // the browser build has neither call, nor a disk
  struct stat st{};
  if (lstat(to, &st) == 0 && S_ISREG(st.st_mode) && renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0) {
    unlink(from);  // the old file, now
    if (const int fd = open(to, O_RDONLY | O_CLOEXEC); fd >= 0) {
      sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
      close(fd);
    }
    return true;
  }
#endif
  // No file there, something else, or a file system that cannot swap.
  return rename(from, to) == 0;
}

bool SaveFile::Commit() {
  if (fd_ < 0) return false;
  bool ok = ok_;
  // A file replaced keeps its permissions.
  struct stat st{};
  if (ok && stat(path_.c_str(), &st) == 0) ok = fchmod(fd_, st.st_mode & 07777) == 0;
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  ok = ok && steps_->Replace(temp_.c_str(), path_.c_str());
  if (!ok) unlink(temp_.c_str());
  return ok;
}

void SaveFile::Discard() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  unlink(temp_.c_str());
}

double ParseDecimal(const std::string& text) {
  // A C locale of its own for the call, so that neither the host's locale
  // nor a locale kept for the process's life is involved.
  const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (c == static_cast<locale_t>(nullptr)) throw std::bad_alloc();
  const double value = strtod_l(text.c_str(), nullptr, c);
  freelocale(c);
  return value;
}

}  // namespace quavert::platform
