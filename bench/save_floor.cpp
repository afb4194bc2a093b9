// The least any compiling run of the program does, with no compiling: it
// starts with the library loaded, reads the source, and saves an output of
// the given size as the program does (through a 64 KB buffer into a
// temporary file beside it, renamed over it), its bytes the source's over
// and over. Timed beside cp of the same output, it shows how much of the
// ratio is left for the compile itself.
//
//   save_floor SOURCE OUTPUT SIZE
#include <fcntl.h>
#include <quavert/quavert.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: save_floor SOURCE OUTPUT SIZE\n");
    return 2;
  }
  char version[32];
  QuavertGetVersionString(version, sizeof version);

  // Read as the program reads it: into room of the file's size, in one call.
  std::string source;
  const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat st{};
  if (in >= 0 && fstat(in, &st) == 0) {
    source.resize(static_cast<size_t>(st.st_size));
    const ssize_t n = read(in, source.data(), source.size());
    source.resize(n > 0 ? static_cast<size_t>(n) : 0);
  }
  if (in >= 0) close(in);
  if (source.empty()) {
    std::fprintf(stderr, "save_floor: cannot read %s\n", argv[1]);
    return 1;
  }

  const std::string target = argv[2];
  const size_t slash = target.rfind('/');
  std::string temp = (slash == std::string::npos ? "" : target.substr(0, slash + 1)) + ".floor-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    std::perror("save_floor");
    return 1;
  }
  std::vector<char> buffer(64 * 1024);
  size_t left = std::strtoull(argv[3], nullptr, 10);
  size_t from = 0;
  bool ok = true;
  while (ok && left > 0) {
    const size_t n = std::min({left, buffer.size(), source.size() - from});
    std::copy_n(source.data() + from, n, buffer.data());
    ok = WriteAll(fd, buffer.data(), n);
    left -= n;
    from = (from + n) % source.size();
  }
  ok = fchmod(fd, 0644) == 0 && close(fd) == 0 && ok && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    std::perror("save_floor");
    unlink(temp.c_str());
    return 1;
  }
  return 0;
}
