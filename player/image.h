// A project image in memory, read by the pxtone library through its
// callbacks: the bytes stay in the caller's memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace player::image {

struct Image {
  const char* data;
  int32_t size;
  int32_t pos;
};

inline bool Read(void* user, void* out, int32_t size, int32_t count) {
  Image& image = *static_cast<Image*>(user);
  if (size < 0 || count < 0) return false;
  // The product is taken in 64 bits, so size times count cannot overflow before it is checked
  // against the bytes left.
  const int64_t bytes = static_cast<int64_t>(size) * count;
  if (bytes > image.size - image.pos) return false;
  std::memcpy(out, image.data + image.pos, static_cast<size_t>(bytes));
  // The cast cannot lose bits: bytes is at most size - pos, which fits in int32_t.
  image.pos += static_cast<int32_t>(bytes);
  return true;
}

// Images are read-only; any write the library tries fails.
inline bool NoWrite(void*, const void*, int32_t, int32_t) { return false; }

inline bool Seek(void* user, int32_t mode, int32_t offset) {
  Image& image = *static_cast<Image*>(user);
  int64_t base = 0;
  switch (mode) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = image.pos; break;
    case SEEK_END: base = image.size; break;
    default: return false;
  }
  const int64_t to = base + offset;
  // A position may reach size, just past the last byte, but not go beyond it or below zero; a
  // failed seek leaves pos unchanged.
  if (to < 0 || to > image.size) return false;
  image.pos = static_cast<int32_t>(to);
  return true;
}

inline bool Pos(void* user, int32_t* pos) {
  *pos = static_cast<Image*>(user)->pos;
  return true;
}

}  // namespace player::image
