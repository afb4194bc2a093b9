#include "platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <locale.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "text.h"

namespace quavert::platform {

namespace {
void Anchor() {}
}  // namespace

int Processors() {
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

void Prefault(void* begin, size_t size) {
#ifdef MADV_POPULATE_WRITE
  static const uintptr_t kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = reinterpret_cast<uintptr_t>(begin) & ~(kPage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(begin) + size + kPage - 1) & ~(kPage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)begin;
  (void)size;
#endif
}

void RunElsewhere(std::jthread& thread) {
  cpu_set_t set;
  const int here = sched_getcpu();
  if (here < 0 || here >= CPU_SETSIZE || sched_getaffinity(0, sizeof set, &set) != 0) return;
  CPU_CLR(here, &set);
  if (CPU_COUNT(&set) > 0) pthread_setaffinity_np(thread.native_handle(), sizeof set, &set);
}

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

// One conversion of the C library, which knows code page 932 whole: the
// NEC and IBM extensions, and the JIS forms of the wave dash and its kin
// that input methods here write.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Usable()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Appends the conversion of in to out up to the first sequence it cannot
  // take; returns the number of bytes taken.
  size_t Append(std::string_view in, std::string& out) {
    char* from = const_cast<char*>(in.data());  // iconv does not write it
    size_t left = in.size();
    char chunk[512];
    while (left > 0) {
      char* to = chunk;
      size_t room = sizeof chunk;
      const size_t r = iconv(cd_, &from, &left, &to, &room);
      out.append(chunk, sizeof chunk - room);
      if (r == static_cast<size_t>(-1) && errno != E2BIG) break;
    }
    return in.size() - left;
  }

 private:
  iconv_t cd_;
};

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

bool Exists(const std::string& path, Kind kind) {
  return kind == Kind::File ? FileExists(path) : DirectoryExists(path);
}

}  // namespace

std::optional<std::string> Utf8FromCp932(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  Converter toUtf8("UTF-8", "CP932");
  if (!toUtf8.Usable()) return std::nullopt;
  std::string out;
  if (toUtf8.Append(text, out) != text.size()) return std::nullopt;
  return out;
}

std::string Cp932FromSystem(std::string_view name) {
  if (IsAscii(name)) return std::string(name);
  Converter toCp932("CP932", "UTF-8");
  if (!toCp932.Usable()) return std::string(name);
  std::string out;
  while (!name.empty()) {
    name.remove_prefix(toCp932.Append(name, out));
    if (name.empty()) break;
    const size_t length = Utf8Length(name);
    out += length > 0 ? '?' : name[0];
    name.remove_prefix(length > 0 ? length : 1);
  }
  return out;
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
  // Not taken from the environment of a program running with raised rights.
  const char* value = secure_getenv(name);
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

mode_t NewFileMode(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

SaveFault gSaveFault = SaveFault::None;

}  // namespace

void InjectSaveFault(SaveFault fault) { gSaveFault = fault; }

SaveFile::SaveFile(const std::string& path) : path_(path) {
  const SaveFault fault = std::exchange(gSaveFault, SaveFault::None);
  renameFails_ = fault == SaveFault::Rename;
  if (path.empty() || path.back() == '/') return;
  // A short name of its own, so that a target name near the length limit
  // still has room for its temporary beside it.
  const std::string folder = FolderOf(path);
  temp_.assign(folder.begin(), folder.end());
  static const char kName[] = ".quavert-XXXXXX";
  temp_.insert(temp_.end(), kName, kName + sizeof kName);  // with its NUL
  fd_ = mkostemp(temp_.data(), O_CLOEXEC);
  ok_ = fd_ >= 0 && fault != SaveFault::Write;
}

SaveFile::~SaveFile() { Discard(); }

void SaveFile::Write(const void* data, size_t size) {
  ok_ = ok_ && WriteAll(fd_, static_cast<const char*>(data), size);
}

namespace {

// Puts the file `from` in the place of `to`. A regular file there is swapped
// out in one step and then removed, before the new file's data is started on
// its way to the disk. Replaced by rename, it would be removed only after
// that writing had begun (a rename over a file starts it on some file
// systems), and its removal, which may wait for its blocks to be discarded on
// the disk, would queue behind it. Starting the writing at once keeps what a
// rename over a file gives: a crash soon after finds the new data.
bool Replace(const char* from, const char* to) {
  struct stat st{};
  if (lstat(to, &st) == 0 && S_ISREG(st.st_mode) && renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0) {
    unlink(from);  // the old file, now
    if (const int fd = open(to, O_RDONLY | O_CLOEXEC); fd >= 0) {
      sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
      close(fd);
    }
    return true;
  }
  // No file there, something else, or a file system that cannot swap.
  return rename(from, to) == 0;
}

}  // namespace

bool SaveFile::Commit() {
  if (fd_ < 0) return false;
  bool ok = ok_ && fchmod(fd_, NewFileMode(path_)) == 0;
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  ok = ok && !renameFails_ && Replace(temp_.data(), path_.c_str());
  if (!ok) unlink(temp_.data());
  return ok;
}

void SaveFile::Discard() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  unlink(temp_.data());
}

double ParseDecimal(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text.c_str(), nullptr, cLocale);
}

}  // namespace quavert::platform
