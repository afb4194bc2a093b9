// The byte encodings of the project file: little-endian integers, chunk
// headers, name fields and variable-length event values, appended to a
// byte buffer that grows, or that hands its bytes on to a file.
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

// Where a ByteStream hands its bytes on once its buffer is full.
class ByteSink {
 public:
  virtual void Put(const char* data, size_t size) = 0;

 protected:
  ~ByteSink() = default;
};

// A byte buffer: growable, or bounded in front of a sink. Its memory is
// never zero-filled: every byte of it is written before it is read.
class ByteStream {
 public:
  ByteStream() = default;
  // A stream that holds at most `bufferSize` bytes and hands them to sink
  // whenever they fill the buffer, and on Flush. Larger writes go to sink
  // directly.
  ByteStream(ByteSink& sink, size_t bufferSize);

  void Write(const void* data, size_t size) {
    if (size > capacity_ - size_) [[unlikely]] {
      WriteSlow(data, size);
      return;
    }
    if (size > 0) std::memcpy(data_.get() + size_, data, size);
    size_ += size;
  }
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // The low `size` bytes (1 to 4) of value, least significant first.
  void WriteInt(int32_t value, int32_t size);
  void WriteFloat(float value);
  void WriteChunkHeader(const char tag[8], int32_t size);
  // A 16-byte field: the name's first bytes, zero-filled behind it.
  void WriteNameField(std::string_view name);

  // Room for at least `size` bytes at the end, written in place and then
  // taken into the stream by Claim; a bounded stream hands its bytes on
  // first when they leave too little.
  uint8_t* Room(size_t size) {
    if (size > capacity_ - size_) [[unlikely]] MakeRoom(size);
    return reinterpret_cast<uint8_t*>(data_.get() + size_);
  }
  // Takes `size` bytes written at Room into the stream.
  void Claim(size_t size) { size_ += size; }

  // Room for at least `capacity` bytes in all.
  void Reserve(size_t capacity);
  // Hands the buffered bytes to the sink, if there is one.
  void Flush();
  // The bytes not yet handed on.
  size_t Size() const { return size_; }
  std::string_view Bytes() const { return {data_.get(), size_}; }

 private:
  void WriteSlow(const void* data, size_t size);
  void MakeRoom(size_t size);

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  ByteSink* sink_ = nullptr;
};

}  // namespace quavert
