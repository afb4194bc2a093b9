/*
 * Implements the file's byte encodings and ByteStream's buffer, which grows when no sink is
 * attached and otherwise flushes to the sink to make room. Write and Room fall back to WriteSlow
 * and MakeRoom only when the bytes do not fit.
 */
#include "stream.h"

#include <algorithm>
#include <cstring>

namespace quavert {

// For example, 300 becomes 0xAC 0x02; any negative value, taken as unsigned, needs all five bytes.
size_t EncodeVarInt(int32_t value, uint8_t out[5]) {
  uint32_t v = static_cast<uint32_t>(value);
  size_t n = 0;
  while (v >= 0x80) {
    out[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  out[n++] = static_cast<uint8_t>(v);
  return n;
}

// Two five-byte varints plus the unit and kind bytes make up the twelve of kMaxEventBytes.
uint8_t* EncodeEvent(uint8_t* out, int32_t deltaClock, uint8_t unit, uint8_t kind, int32_t value) {
  out += EncodeVarInt(deltaClock, out);
  *out++ = unit;
  *out++ = kind;
  return out + EncodeVarInt(value, out);
}

ByteStream::ByteStream(ByteSink& sink, size_t bufferSize) : sink_(&sink) { Reserve(bufferSize); }

void ByteStream::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void ByteStream::Flush() {
  if (sink_ == nullptr || size_ == 0) return;
  sink_->Put(data_.get(), size_);
  size_ = 0;
}

void ByteStream::MakeRoom(size_t size) {
  if (sink_ != nullptr) Flush();
  // A bounded stream, empty after the flush, grows only for a size beyond its whole buffer.
  if (size > capacity_ - size_) Reserve(std::max(size_ + size, capacity_ * 2));
}

void ByteStream::WriteSlow(const void* data, size_t size) {
  if (sink_ != nullptr) {
    Flush();
    // Larger writes bypass the buffer, after the flush that keeps the bytes in order.
    if (size > capacity_) {
      sink_->Put(static_cast<const char*>(data), size);
      return;
    }
  } else {
    Reserve(std::max(size_ + size, capacity_ * 2));
  }
  std::memcpy(data_.get() + size_, data, size);
  size_ += size;
}

void ByteStream::WriteInt(int32_t value, int32_t size) {
  const uint32_t v = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                            static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  // A size of 0 or less writes nothing; a size above 4 writes four bytes.
  Write(bytes, static_cast<size_t>(std::clamp(size, 0, 4)));
}

void ByteStream::WriteFloat(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  WriteInt(static_cast<int32_t>(bits), 4);
}

void ByteStream::WriteChunkHeader(const char tag[8], int32_t size) {
  Write(tag, 8);
  WriteInt(size, 4);
}

void ByteStream::WriteNameField(std::string_view name) {
  char field[16] = {};
  std::memcpy(field, name.data(), std::min<size_t>(name.size(), sizeof field));
  Write(field, sizeof field);
}

}  // namespace quavert
