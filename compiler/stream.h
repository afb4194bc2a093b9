// The byte encodings of the project file: little-endian integers, chunk
// headers, name fields and variable-length event values, appended to a
// growable byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace quavert {

// Variable-length encoding of an event's clock difference and value:
// 7-bit groups, least significant first, bit 7 set on all but the last byte.
// The value is taken as unsigned 32 bits, so it needs one to five bytes.
size_t EncodeVarInt(int32_t value, uint8_t out[5]);

// One event as the file holds it (clock difference, unit, kind, value) at
// out, which has room for kMaxEventBytes; returns the byte after it.
constexpr size_t kMaxEventBytes = 12;
uint8_t* EncodeEvent(uint8_t* out, int32_t deltaClock, uint8_t unit, uint8_t kind, int32_t value);

// A growable byte buffer. Its memory is never zero-filled: every byte of it
// is written before it is read.
class ByteStream {
 public:
  void Write(const void* data, size_t size) {
    if (size > capacity_ - size_) Grow(size);
    if (size > 0) std::memcpy(data_.get() + size_, data, size);
    size_ += size;
  }
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // The low `size` bytes (1 to 4) of value, least significant first.
  void WriteInt(int32_t value, int32_t size);
  void WriteFloat(float value);
  void WriteChunkHeader(const char tag[8], int32_t size);
  void WriteEvent(int32_t deltaClock, uint8_t unit, uint8_t kind, int32_t value);
  // A 16-byte field: the name's first bytes, zero-filled behind it.
  void WriteNameField(std::string_view name);

  // Room for at least `capacity` bytes in all.
  void Reserve(size_t capacity);
  // The room not yet written, lent out as scratch space until the next write.
  std::span<char> Spare() { return {data_.get() + size_, capacity_ - size_}; }
  size_t Size() const { return size_; }
  std::string_view Bytes() const { return {data_.get(), size_}; }

 private:
  void Grow(size_t more);

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace quavert
