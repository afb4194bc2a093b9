// The four exports: the one place where failures become result codes, and
// the only process-wide state (the log of the last compile, the option word).
// No exception crosses into the caller.
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "compile.h"
#include "errors.h"
#include "log.h"
#include "messages.h"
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

// Compiles and logs the outcome; a compile error becomes its log line.
int32_t CompileLogged(const char* outputFileName, const char* mmlText, quavert::Log& log) {
  const uint32_t start = quavert::platform::MilliTimer();
  int32_t result;
  try {
    result = quavert::CompileToFile(outputFileName ? outputFileName : "", mmlText ? mmlText : "", log)
                 ? crOk
                 : crSaveError;
  } catch (const quavert::CompileError& e) {
    if (e.Line())
      log.Formatted(quavert::msg::ErrorWithLine, e.Message().c_str(), *e.Line());
    else
      log.Line(e.Message());
    result = crCompileError;
  }
  if (!log.Suppresses(emoSuppressElapsedTime))
    log.Formatted(quavert::msg::ElapsedTime,
                  static_cast<double>(quavert::platform::MilliTimer() - start) * 0.001);
  return result;
}

}  // namespace

extern "C" {

QUAVERT_API int32_t QuavertCompile(const char* outputFileName, const char* mmlText) {
  quavert::Log log(gOptions);
  int32_t result = crCompileError;
  try {
    result = CompileLogged(outputFileName, mmlText, log);
  } catch (const std::exception& e) {
    // A failure outside the language's own errors, such as exhausted memory.
    result = crCompileError;
    try {
      log.Line(e.what());
    } catch (...) {
    }
  } catch (...) {
    result = crCompileError;
    try {
      log.Line("unknown failure");
    } catch (...) {
    }
  }
  gLastLog = log.Take();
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
