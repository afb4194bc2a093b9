// The four exports, thin wrappers over one compile in memory and its save:
// the only process-wide state (the log of the last compile, the option
// word). No exception crosses into the caller.
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "compile.h"
#include "platform.h"
#include "quavert/quavert.h"
#include "version.h"

namespace {

std::vector<std::string> gLastLog;
int32_t gOptions = 0;

// Copies text into a caller's buffer: at most maxChars bytes of it, then a
// NUL. A null buffer or a negative maxChars takes nothing. Nothing is
// allocated, so the copy works even when memory has run out.
class CallerBuffer {
 public:
  CallerBuffer(char* buffer, int32_t maxChars)
      : out_(maxChars >= 0 ? buffer : nullptr), room_(maxChars >= 0 ? static_cast<size_t>(maxChars) : 0) {}
  ~CallerBuffer() {
    if (out_ != nullptr) *out_ = '\0';
  }
  CallerBuffer(const CallerBuffer&) = delete;
  CallerBuffer& operator=(const CallerBuffer&) = delete;
  void Append(std::string_view text) {
    if (out_ == nullptr) return;
    const size_t n = std::min(room_, text.size());
    std::memcpy(out_, text.data(), n);
    out_ += n;
    room_ -= n;
  }

 private:
  char* out_;
  size_t room_;
};

// Compiles into the file named after outputFileName, the song's folder the
// folder of that file.
int32_t CompileToFile(const char* outputFileName, const char* mmlText, std::vector<std::string>& log) {
  quavert::CompileOptions options;
  options.Suppress = gOptions;
  const std::string fileName = quavert::ProjectFileName(outputFileName ? outputFileName : "");
  const std::string savedName = quavert::platform::SaveName(fileName);
  options.Folder = quavert::platform::FileName{quavert::platform::FolderOf(savedName),
                                               quavert::platform::FolderOf(fileName)};
  quavert::Compiled compiled = quavert::Compile(mmlText ? mmlText : "", options);
  const int32_t result = compiled.Status == 0 ? quavert::Save(compiled, savedName, fileName) : crCompileError;
  log = std::move(compiled.Log.Lines());
  return result;
}

}  // namespace

extern "C" {

QUAVERT_API int32_t QuavertCompile(const char* outputFileName, const char* mmlText) {
  std::vector<std::string> log;
  int32_t result = crCompileError;
  try {
    result = CompileToFile(outputFileName, mmlText, log);
  } catch (const std::exception& e) {
    // A failure outside the compile's own boundary, such as memory that ran
    // out while its result was handed over.
    result = crCompileError;
    try {
      log.push_back(e.what());
    } catch (...) {
    }
  } catch (...) {
    result = crCompileError;
  }
  gLastLog = std::move(log);
  return result;
}

QUAVERT_API void QuavertGetErrorMessage(char* buffer, int32_t maxChars) {
  CallerBuffer out(buffer, maxChars);
  for (const std::string& line : gLastLog) {
    out.Append(line);
    out.Append("\r\n");
  }
}

QUAVERT_API void QuavertGetVersionString(char* buffer, int32_t maxChars) {
  CallerBuffer(buffer, maxChars).Append(quavert::kVersion);
}

QUAVERT_API void QuavertSetErrorMessageOptions(int32_t options) { gOptions = options; }

}  // extern "C"
