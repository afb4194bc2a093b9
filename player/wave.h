// 16-bit PCM WAVE files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "render.h"

namespace player {

// The 44-byte header of a canonical WAVE file holding `frames` frames.
std::string WaveHeader(Format format, uint32_t frames);

// The largest number of frames a WAVE file of the format can hold (its sizes
// are 32-bit).
uint32_t MaxWaveFrames(Format format);

// Writes a WAVE file through a temporary beside it, renamed over the target
// only when every byte is written: a failed or abandoned write leaves the
// target as it was.
//
// Or writes one to an open stream such as standard output, which cannot go
// back to its header: the header says `frames`, and Commit fails unless
// that many were written.
class WaveWriter {
 public:
  WaveWriter(const std::string& path, Format format);  // ok() tells
  WaveWriter(int stream, Format format, uint32_t frames);
  ~WaveWriter();
  WaveWriter(const WaveWriter&) = delete;
  WaveWriter& operator=(const WaveWriter&) = delete;

  bool ok() const { return fd_ >= 0; }
  bool Write(std::span<const int16_t> samples);
  // Completes the header and puts the file in place.
  bool Commit();

 private:
  std::string path_;
  std::string temp_;
  Format format_;
  int fd_ = -1;
  uint64_t frames_ = 0;
  int64_t promised_ = -1;  // the frames a stream's header says; -1 for a file
};

}  // namespace player
