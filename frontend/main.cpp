// quavert: compiles one MML file into a pxtone Collage project beside it and
// prints the compiler's message log.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "messages.h"
#include "quavert/quavert.h"

namespace {

namespace msg = frontend::msg;

void PrintLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

std::string FormatText(const char* format, const std::string& argument) {
  std::vector<char> buffer(std::strlen(format) + argument.size() + 1);
  std::snprintf(buffer.data(), buffer.size(), format, argument.c_str());
  return buffer.data();
}

// The whole file into out; false when it cannot be opened or read. The
// string is given room to spare, so that JoinLines can make the text in place.
bool ReadFile(const std::string& name, std::string& out) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A regular file is read in one call into room of its size; anything else,
  // or a file that grows meanwhile, in steps that double the room.
  struct stat st{};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const size_t room = regular ? static_cast<size_t>(st.st_size) + 1 : 65536;
  std::string data;
  data.reserve(room + room / 8 + 2);
  size_t size = 0;
  bool ok = true;
  for (;;) {
    if (size == data.size()) data.resize(std::max(room, 2 * data.size()));
    const ssize_t n = read(fd, data.data() + size, data.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    size += static_cast<size_t>(n);
  }
  close(fd);
  if (!ok) return false;
  data.resize(size);
  out.swap(data);
  return true;
}

// Lines re-joined with CR LF, the last one included; a NUL ends the text.
// Every line end becomes CR LF: a lone LF or CR grows by a byte. When the
// text's room allows, the lines are moved to their places in it from the
// last one back; else they are copied into a new string.
std::string JoinLines(std::string data) {
  const char* const begin = data.data();
  const char* const end = begin + std::min(data.size(), data.find('\0'));
  const auto next = [end](const char* from, char c) {
    const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
    return found != nullptr ? static_cast<const char*>(found) : end;
  };
  // The size of the joined text.
  size_t grown = 0;
  for (const char* p = next(begin, '\n'); p < end; p = next(p + 1, '\n')) grown += p == begin || p[-1] != '\r';
  for (const char* p = next(begin, '\r'); p < end; p = next(p + 1, '\r')) grown += p + 1 == end || p[1] != '\n';
  const size_t length = static_cast<size_t>(end - begin);
  const bool endsLine = length > 0 && (end[-1] == '\n' || end[-1] == '\r');
  const size_t joined = length + grown + (length > 0 && !endsLine ? 2 : 0);

  if (joined > data.capacity()) {
    std::string text;
    text.reserve(joined);
    const char* p = begin;
    const char* lf = next(p, '\n');
    const char* cr = next(p, '\r');
    while (p < end) {
      const char* lineEnd = std::min(lf, cr);
      text.append(p, lineEnd);
      text += "\r\n";
      p = lineEnd;
      if (p == end) break;
      p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
      if (lf < p) lf = next(p, '\n');
      if (cr < p) cr = next(p, '\r');
    }
    return text;
  }

  // In place, from the back: the text not yet moved always lies before the
  // place its lines go to.
  data.resize(std::max(joined, length));
  char* const text = data.data();
  const auto previous = [text](size_t before, char c) -> size_t {  // the last c before `before`, or npos
    const void* found = memrchr(text, c, before);
    return found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - text) : std::string::npos;
  };
  size_t read = length;  // the bytes before it are not yet moved
  size_t write = joined;
  size_t lf = previous(read, '\n');
  size_t cr = previous(read, '\r');
  if (length > 0 && !endsLine) {
    write -= 2;
    std::memcpy(text + write, "\r\n", 2);
  }
  while (read > 0) {
    const char last = text[read - 1];
    if (last == '\n' || last == '\r') {
      read -= (last == '\n' && read >= 2 && text[read - 2] == '\r') ? 2 : 1;
      write -= 2;
      std::memcpy(text + write, "\r\n", 2);
      if (lf != std::string::npos && lf >= read) lf = previous(read, '\n');
      if (cr != std::string::npos && cr >= read) cr = previous(read, '\r');
    }
    // The line before: from just after the line end before it.
    const size_t lineEnd = std::max(lf == std::string::npos ? 0 : lf + 1, cr == std::string::npos ? 0 : cr + 1);
    const size_t size = read - lineEnd;
    write -= size;
    std::memmove(text + write, text + lineEnd, size);
    read = lineEnd;
  }
  data.resize(joined);
  return data;
}

// The whole log, asking again with a larger buffer while the copy fills it.
std::string FetchLog() {
  std::vector<char> buffer(1024);
  for (;;) {
    std::fill(buffer.begin(), buffer.end(), '\0');
    QuavertGetErrorMessage(buffer.data(), static_cast<int32_t>(buffer.size() - 1));
    const size_t length = std::strlen(buffer.data());
    if (length < buffer.size() - 1 || buffer.size() > (1u << 30)) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// Reads, compiles and prints; returns the exit status.
int CompileFile(const std::string& fileName, bool wait) {
  std::string data;
  if (!ReadFile(fileName, data)) {
    PrintLine(std::string(msg::ErrorPrefix) + FormatText(msg::CannotOpenFile, fileName));
    return 1;
  }
  // The library writes the project beside the source, its extension replaced.
  const int32_t result = QuavertCompile(fileName.c_str(), JoinLines(std::move(data)).c_str());
  PrintLine(FetchLog());
  if (wait && result != crOk) {
    PrintLine(msg::PressEnter);
    std::fflush(stdout);
    char line[256];
    // A closed standard input ends the wait at once.
    while (std::fgets(line, sizeof line, stdin) != nullptr && std::strchr(line, '\n') == nullptr) {
    }
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    PrintLine(msg::UsageTitle);
    PrintLine(msg::UsageCommand);
    PrintLine(msg::UsageWait);
    return 1;
  }
  bool wait = false;
  std::string fileName;
  const std::string first = argv[1];
  if (!first.empty() && first[0] == '-') {
    fileName = argc == 3 ? argv[2] : "";
    if (first.size() >= 2) {
      if (first[1] != 's') {
        PrintLine(FormatText(msg::UnknownOption, first.substr(1, 1)));
        return 1;
      }
      wait = true;
    }
  } else {
    fileName = first;
  }

  try {
    return CompileFile(fileName, wait);
  } catch (const std::exception& e) {
    // Out of memory for a huge file, say: reported like an unreadable file.
    PrintLine(std::string(msg::ErrorPrefix) + e.what());
    return 1;
  }
}
