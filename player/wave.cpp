/*
 * Writes 16-bit PCM WAVE data in two modes, told apart by promised_. A file goes through a
 * temporary made in the target's folder: its header holds 0 frames until Commit rewrites it with
 * the real count and renames the temporary over the target. A stream gets its final header first,
 * from a promised frame count, and Commit only checks that count was met. WaveHeader builds the
 * 44-byte header with PutLe, and Write refuses once the frame count passes MaxWaveFrames.
 */
#include "wave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace player {

namespace {

// Appends the low `bytes` bytes of value, least significant first: 0x12345678 with 4 gives 78 56
// 34 12.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A short write moves p on and loops; a call cut off by a signal (EINTR) is retried, and any other
// error returns false, possibly after part of the data went out.
bool WriteAll(int fd, const char* p, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

constexpr uint32_t kHeaderBytes = 44;

}  // namespace

std::string WaveHeader(Format format, uint32_t frames) {
  // Stereo: blockAlign 4, so 1000 frames give dataBytes 4000 and a RIFF size of 36 + 4000 = 4036.
  const uint32_t blockAlign = static_cast<uint32_t>(format.channels) * 2;
  const uint32_t dataBytes = frames * blockAlign;
  std::string h = "RIFF";
  PutLe(h, kHeaderBytes - 8 + dataBytes, 4);
  h += "WAVEfmt ";
  PutLe(h, 16, 4);
  PutLe(h, 1, 2);  // PCM
  PutLe(h, static_cast<uint32_t>(format.channels), 2);
  PutLe(h, static_cast<uint32_t>(format.rate), 4);
  PutLe(h, static_cast<uint32_t>(format.rate) * blockAlign, 4);
  PutLe(h, blockAlign, 2);
  PutLe(h, 16, 2);
  h += "data";
  PutLe(h, dataBytes, 4);
  return h;
}

uint32_t MaxWaveFrames(Format format) {
  // Stereo: (4294967295 - 44) / 4 = 1073741812 frames.
  return (UINT32_MAX - kHeaderBytes) / (static_cast<uint32_t>(format.channels) * 2);
}

WaveWriter::WaveWriter(const std::string& path, Format format) : path_(path), format_(format) {
  if (path.empty() || path.back() == '/') return;
  const size_t slash = path.rfind('/');
  // The directory part, with its slash, so the temporary lands beside the target and the later
  // rename stays within one filesystem.
  std::vector<char> temp(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(slash == std::string::npos ? 0 : slash + 1));
  static const char kName[] = ".quavert-XXXXXX";
  temp.insert(temp.end(), kName, kName + sizeof kName);  // with its NUL
  fd_ = mkostemp(temp.data(), O_CLOEXEC);
  if (fd_ < 0) return;
  // temp_ is set only once the open succeeds, so the destructor unlinks only a file made here.
  temp_ = temp.data();
  // The mode a new file gets, or the one of the file replaced.
  struct stat st {};
  mode_t mode;
  if (stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    // umask can only be read by setting it, so the old mask is put straight back.
    umask(mask);
    mode = 0666 & ~mask;
  }
  const std::string header = WaveHeader(format, 0);
  if (fchmod(fd_, mode) != 0 || !WriteAll(fd_, header.data(), header.size())) {
    close(fd_);
    unlink(temp_.c_str());
    fd_ = -1;
  }
}

WaveWriter::WaveWriter(int stream, Format format, uint32_t frames)
    : format_(format), fd_(stream), promised_(frames) {
  const std::string header = WaveHeader(format, frames);
  if (frames > MaxWaveFrames(format) || !WriteAll(fd_, header.data(), header.size())) fd_ = -1;
}

WaveWriter::~WaveWriter() {
  if (promised_ >= 0) return;  // the stream is its owner's
  if (fd_ >= 0) {
    close(fd_);
    unlink(temp_.c_str());
  }
}

bool WaveWriter::Write(std::span<const int16_t> samples) {
  if (fd_ < 0) return false;
  // The count grows even when the write is refused, so once past the limit every later Write and
  // Commit fails.
  frames_ += samples.size() / static_cast<size_t>(format_.channels);
  if (frames_ > MaxWaveFrames(format_)) return false;
  // Little-endian samples, as the machine holds them here.
  static_assert(std::endian::native == std::endian::little);
  return WriteAll(fd_, reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
}

bool WaveWriter::Commit() {
  // A stream's header is already out: 999 frames written against a promise of 1000 returns false.
  if (promised_ >= 0) return fd_ >= 0 && static_cast<int64_t>(frames_) == promised_;
  if (fd_ < 0 || frames_ > MaxWaveFrames(format_)) return false;
  const std::string header = WaveHeader(format_, static_cast<uint32_t>(frames_));
  bool ok = pwrite(fd_, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
  // Closed even when pwrite failed; fd_ -1 keeps the destructor from closing it again.
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  ok = ok && rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) unlink(temp_.c_str());
  return ok;
}

}  // namespace player
