// A library of the system opened when it is first needed rather than
// linked: linked, it would be loaded on every run of the program, most of
// which only compile.
#pragma once

#include <dlfcn.h>

namespace player {

class RuntimeLibrary {
 public:
  // Never unloaded: libraries such as SDL keep allocations in globals of
  // their own for the life of the process, which unloading would leak.
  explicit RuntimeLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}
  ~RuntimeLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

  // Whether it opened; dlerror() tells why not.
  bool Opened() const { return handle_ != nullptr; }
  // Points function at the library's function of that name; false (and
  // dlerror() tells why) when it has none.
  template <class Function>
  bool Bind(Function& function, const char* name) const {
    function = handle_ != nullptr ? reinterpret_cast<Function>(dlsym(handle_, name)) : nullptr;
    return function != nullptr;
  }

 private:
  void* handle_;
};

}  // namespace player
