/*
 * Turns a project into 16-bit samples through the pxtone service, over a span that may start late,
 * end early, loop and fade out. Load checks the span and format, reads the project and converts
 * clocks to samples. Render then hands out frames, counting done_ up to total_ and mapping frames
 * past end_ back into the loop through SampleAt. A Renderer either owns its Library or borrows one
 * whose service is reused between projects. Meter tallies peak and clipping over the samples
 * played.
 */
#include "render.h"

#include <pxtnService.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "image.h"

namespace player {

namespace {

// The library's own text, without the blanks some of them end with.
void Check(pxtnERR result) {
  if (result == pxtnOK) return;
  std::string text = pxtnError_get_string(result);
  text.erase(text.find_last_not_of(' ') + 1);
  throw LoadError(text);
}

constexpr int64_t kMaxLoops = 1000;
constexpr float kMaxFadeSeconds = 600;
constexpr float kMaxVolume = 100;

}  // namespace

Library::Library() : service_(std::make_unique<pxtnService>(image::Read, image::NoWrite, image::Seek, image::Pos)) {
  Check(service_->init());
}

Library::~Library() = default;

Renderer::Renderer(std::string_view project, Format format, Span span)
    : own_(std::make_unique<Library>()), service_(own_->service_.get()), format_(format), span_(span) {
  Load(project);
}

Renderer::Renderer(Library& library, std::string_view project, Format format, Span span)
    : service_(library.service_.get()), format_(format), span_(span) {
  // Loading forgets the overdrives of the project before without freeing
  // them: they go first.
  while (service_->OverDrive_Num() > 0) service_->OverDrive_Remove(0);
  Load(project);
}

void Renderer::Load(std::string_view project) {
  const Format format = format_;
  const Span& span = span_;
  if (project.size() > static_cast<size_t>(INT32_MAX)) throw LoadError("project too large");
  // Each range is written as a negated test, so a NaN fadeSeconds or volume fails it too.
  if (span.loops < 0 || span.loops > kMaxLoops || !(span.fadeSeconds >= 0 && span.fadeSeconds <= kMaxFadeSeconds) ||
      !(span.volume >= 0 && span.volume <= kMaxVolume))
    throw std::invalid_argument("span");
  if ((format.channels != 1 && format.channels != 2) || !service_->set_destination_quality(2, format.rate))
    Check(pxtnERR_param);
  image::Image image{project.data(), static_cast<int32_t>(project.size()), 0};
  Check(service_->read(&image));
  Check(service_->tones_ready());
  hasVoices_ = service_->Woice_Num() > 0;

  // The library counts samples in 32 bits; past that its count is undefined.
  const pxtnMaster& master = *service_->master;
  timing_ = {master.get_beat_clock(), master.get_beat_num(), master.get_beat_tempo()};
  // The song's length in samples: measures times beats times 60 over tempo gives seconds, and
  // multiplying by rate gives samples. For example, 32 measures of 4 beats at tempo 120 and 44100
  // Hz give 2822400 samples.
  const double samples = static_cast<double>(master.get_play_meas()) * master.get_beat_num() * 60.0 *
                         format.rate / static_cast<double>(master.get_beat_tempo());
  // The test is negated so that an infinite or NaN length, as a zero tempo would give, is refused
  // as well.
  if (!(samples < INT32_MAX * 0.999)) throw LengthError("song too long");

  for (int32_t u = 0; u < service_->Unit_Num(); ++u)
    service_->Unit_Get_variable(u)->set_played(std::find(span.muted.begin(), span.muted.end(), u) == span.muted.end());
  Prepare(0);
  // Samples of a clock as the library counts them.
  samplesPerClock_ = static_cast<float>(60.0f * static_cast<double>(format.rate) /
                                        (static_cast<double>(timing_.tempo) * static_cast<double>(timing_.timebase)));
  const int64_t songEnd = service_->moo_get_sampling_end();
  const int64_t start = std::min(SampleOfClock(std::max(span.startClock, 0)), songEnd);
  // A negative endClock means the song's own end; any other end is held between start and the
  // song's end.
  end_ = span.endClock < 0 ? songEnd : std::clamp(SampleOfClock(span.endClock), start, songEnd);
  loopStart_ = std::clamp<int64_t>(service_->moo_get_sampling_repeat(), start, end_);
  // A repeat point at the end would make an empty loop, so the loop goes back to start instead.
  if (loopStart_ == end_) loopStart_ = start;
  total_ = end_;
  done_ = start;
  if (span.loops > 0 && end_ > start) {
    // loops counts plays of the span: the first play reaches end_, and each further one adds end_
    // - loopStart_. With loops 3, loop start 1000 and end 5000, the fade begins at 5000 + 2 * 4000
    // = 13000.
    fadeAt_ = end_ + (span.loops - 1) * (end_ - loopStart_);
    // The fade is counted in steps of 256 samples, as the library counts
    // its own; one shorter than a step ends the song at once.
    fade_ = (static_cast<int64_t>(static_cast<float>(format.rate) * span.fadeSeconds) >> 8) << 8;
    total_ = fadeAt_ + fade_;
    // With no fade, total_ equals fadeAt_, and the fade step in Render is turned off.
    if (fade_ == 0) fadeAt_ = -1;
  }
  Prepare(start);
}

int64_t Renderer::SampleOfClock(int32_t clock) const {
  return static_cast<int64_t>(std::ceil(static_cast<double>(clock) * samplesPerClock_));
}

void Renderer::Prepare(int64_t sample) {
  pxtnVOMITPREPARATION prep{};
  prep.start_pos_sample = static_cast<int32_t>(sample);
  prep.flags = span_.muted.empty() ? 0 : pxtnVOMITPREPFLAG_unit_mute;
  prep.master_volume = span_.volume;
  if (!service_->moo_preparation(&prep)) Check(pxtnERR_moo_init);
}

int64_t Renderer::SampleAt(int64_t frame) const {
  if (frame < end_) return frame;
  // Later frames wrap into the range from loopStart_ up to end_. With loopStart_ 1000 and end_
  // 5000, frame 6500 is sample 1000 + 1500 = 2500.
  return loopStart_ + (frame - end_) % (end_ - loopStart_);
}

int32_t Renderer::ClockAt(int64_t frame) const {
  if (samplesPerClock_ <= 0) return 0;
  // The frame is clamped to the last one, so a frame at or past total_ still names a clock inside
  // the span.
  return static_cast<int32_t>(static_cast<double>(SampleAt(std::clamp<int64_t>(frame, 0, std::max<int64_t>(total_ - 1, 0)))) /
                              samplesPerClock_);
}

void Renderer::Skip(int64_t frame) {
  done_ = std::clamp<int64_t>(frame, 0, total_);
  if (done_ < total_) Prepare(SampleAt(done_));
}

Renderer::~Renderer() = default;

size_t Renderer::Render(std::span<int16_t> out) {
  const size_t channels = static_cast<size_t>(format_.channels);
  const int64_t frames = std::min<int64_t>(static_cast<int64_t>(out.size() / channels), total_ - done_);
  if (frames <= 0) return 0;
  // In pieces that end where the range does: the loop goes back from there.
  for (int64_t at = 0; at < frames;) {
    const int64_t frame = done_ + at;
    // Each pass through end_ lands on loopStart_, where the library is prepared again to play the
    // loop.
    if (frame >= end_ && SampleAt(frame) == loopStart_) Prepare(loopStart_);
    const int64_t toEnd = end_ - SampleAt(frame);
    const int64_t piece = std::min(frames - at, toEnd);
    RenderPiece(out.subspan(static_cast<size_t>(at) * channels, static_cast<size_t>(piece) * channels));
    at += piece;
  }
  // The fade-out, frame by frame down to silence.
  if (fadeAt_ >= 0 && done_ + frames > fadeAt_) {
    // Starts at this block's first frame past fadeAt_. Each sample is scaled by the frames left
    // over fade_, falling in a straight line to 0 at total_.
    for (int64_t at = std::max<int64_t>(0, fadeAt_ - done_); at < frames; ++at) {
      const int64_t left = total_ - (done_ + at);
      for (size_t c = 0; c < channels; ++c) {
        int16_t& sample = out[static_cast<size_t>(at) * channels + c];
        sample = static_cast<int16_t>(sample * left / fade_);
      }
    }
  }
  done_ += frames;
  return static_cast<size_t>(frames);
}

void Renderer::RenderPiece(std::span<int16_t> out) {
  const size_t channels = static_cast<size_t>(format_.channels);
  const int64_t frames = static_cast<int64_t>(out.size() / channels);
  if (!hasVoices_) {
    std::fill(out.begin(), out.end(), int16_t{0});
    return;
  }
  // Frames past the library's end are silence: it fills them with zeros.
  static constexpr int64_t kBlock = 4096;
  stereo_.resize(2 * kBlock);
  for (int64_t at = 0; at < frames; at += kBlock) {
    const size_t n = static_cast<size_t>(std::min(kBlock, frames - at));
    int16_t* p = channels == 2 ? out.data() + static_cast<size_t>(at) * 2 : stereo_.data();
    // n * 4 is the byte size of n stereo frames. In mono the library writes into stereo_ and each
    // pair is averaged. A failed call leaves the block silent.
    if (!service_->Moo(p, static_cast<int32_t>(n * 4))) std::fill_n(p, n * 2, int16_t{0});
    if (channels == 1)
      for (size_t i = 0; i < n; ++i)
        out[static_cast<size_t>(at) + i] = static_cast<int16_t>((stereo_[2 * i] + stereo_[2 * i + 1]) / 2);
  }
}

void Meter::Add(std::span<const int16_t> samples, int32_t channels) {
  for (size_t i = 0; i < samples.size(); ++i) {
    const int32_t magnitude = std::abs(static_cast<int32_t>(samples[i]));
    peak = std::max(peak, magnitude);
    // The library cuts its mix at +-32767.
    if (magnitude >= 32767) {
      ++clipped;
      // frames counts everything passed to earlier Add calls, so this is the frame's place in all
      // the audio metered so far.
      if (firstClipFrame < 0) firstClipFrame = frames + static_cast<int64_t>(i) / channels;
    }
  }
  frames += static_cast<int64_t>(samples.size()) / channels;
}

double Meter::PeakDbfs() const {
  if (peak == 0) return -INFINITY;
  // Measured against 32768, so a peak of 16384 comes to about -6 dBFS.
  return 20.0 * std::log10(peak / 32768.0);
}

std::vector<int16_t> RenderAll(std::string_view project, Format format, Span span) {
  Renderer renderer(project, format, span);
  const size_t channels = static_cast<size_t>(format.channels);
  // Sized for the frames from the start to total_; the loop stops early if Render gives fewer.
  std::vector<int16_t> samples(static_cast<size_t>(renderer.TotalFrames() - renderer.FramesDone()) * channels);
  for (size_t at = 0; at < samples.size();) {
    const size_t frames = renderer.Render(std::span(samples).subspan(at));
    if (frames == 0) break;
    at += frames * channels;
  }
  return samples;
}

}  // namespace player
