// Names of C++20 that the C++ library of Debian's Emscripten (LLVM 14's
// libc++) does not have yet, for the browser build of the compiler.
#pragma once

#ifdef __cplusplus
#include <cstddef>
#include <memory>
#include <type_traits>
#include <version>

#ifndef __cpp_lib_smart_ptr_for_overwrite
namespace std {
// The memory is zeroed rather than left as it was: the same contract, at the
// cost of one pass over it.
template <class T>
  requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t size) {
  return make_unique<T>(size);
}
template <class T>
  requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
  return make_unique<T>();
}
}  // namespace std
#endif
#endif
