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
  const Span span = span_;
  if (project.size() > static_cast<size_t>(INT32_MAX)) throw LoadError("project too large");
  if (span.loops < 0 || span.loops > kMaxLoops || !(span.fadeSeconds >= 0 && span.fadeSeconds <= kMaxFadeSeconds))
    throw std::invalid_argument("span");
  if ((format.channels != 1 && format.channels != 2) || !service_->set_destination_quality(2, format.rate))
    Check(pxtnERR_param);
  image::Image image{project.data(), static_cast<int32_t>(project.size()), 0};
  Check(service_->read(&image));
  Check(service_->tones_ready());
  hasVoices_ = service_->Woice_Num() > 0;

  // The library counts samples in 32 bits; past that its count is undefined.
  const pxtnMaster& master = *service_->master;
  const double samples = static_cast<double>(master.get_play_meas()) * master.get_beat_num() * 60.0 *
                         format.rate / static_cast<double>(master.get_beat_tempo());
  if (!(samples < INT32_MAX * 0.999)) throw LengthError("song too long");

  pxtnVOMITPREPARATION prep{};
  prep.flags = span.loops > 0 ? pxtnVOMITPREPFLAG_loop : 0;
  prep.master_volume = 1.0f;
  const double start = std::max(0, span.startClock) * 60.0 * format.rate /
                       (static_cast<double>(master.get_beat_tempo()) * master.get_beat_clock());
  prep.start_pos_sample = static_cast<int32_t>(std::min(start, samples));
  if (!service_->moo_preparation(&prep)) Check(pxtnERR_moo_init);
  const int64_t end = service_->moo_get_sampling_end();
  total_ = end;
  done_ = std::min<int64_t>(prep.start_pos_sample, end);
  if (span.loops > 0) {
    const int64_t loop = std::max<int64_t>(0, end - service_->moo_get_sampling_repeat());
    fadeAt_ = end + (span.loops - 1) * loop;
    // The library counts the fade in steps of 256 samples; a fade shorter
    // than one step would make it divide by zero, so the song just ends.
    const int64_t fade = (static_cast<int32_t>(static_cast<float>(format.rate) * span.fadeSeconds) >> 8) << 8;
    total_ = fadeAt_ + fade;
    if (fade == 0) fadeAt_ = -1;
  }
}

Renderer::~Renderer() = default;

size_t Renderer::Render(std::span<int16_t> out) {
  const size_t channels = static_cast<size_t>(format_.channels);
  int64_t frames = std::min<int64_t>(static_cast<int64_t>(out.size() / channels), total_ - done_);
  if (frames <= 0) return 0;
  // The fade-out starts on a frame of its own.
  if (fadeAt_ > done_) frames = std::min(frames, fadeAt_ - done_);
  if (done_ == fadeAt_) service_->moo_set_fade(-1, span_.fadeSeconds);
  const size_t samples = static_cast<size_t>(frames) * channels;
  if (!hasVoices_) {
    std::fill_n(out.begin(), samples, int16_t{0});
  } else {
    // Frames past the library's end are silence: it fills them with zeros.
    static constexpr int64_t kBlock = 4096;
    stereo_.resize(2 * kBlock);
    for (int64_t at = 0; at < frames; at += kBlock) {
      const size_t n = static_cast<size_t>(std::min(kBlock, frames - at));
      int16_t* p = channels == 2 ? out.data() + static_cast<size_t>(at) * 2 : stereo_.data();
      if (!service_->Moo(p, static_cast<int32_t>(n * 4))) std::fill_n(p, n * 2, int16_t{0});
      if (channels == 1)
        for (size_t i = 0; i < n; ++i)
          out[static_cast<size_t>(at) + i] = static_cast<int16_t>((stereo_[2 * i] + stereo_[2 * i + 1]) / 2);
    }
  }
  done_ += frames;
  return static_cast<size_t>(frames);
}

void Meter::Add(std::span<const int16_t> samples, int32_t channels) {
  for (size_t i = 0; i < samples.size(); ++i) {
    const int32_t magnitude = std::abs(static_cast<int32_t>(samples[i]));
    peak = std::max(peak, magnitude);
    // The library cuts its mix at +-32767.
    if (magnitude >= 32767) {
      ++clipped;
      if (firstClipFrame < 0) firstClipFrame = frames + static_cast<int64_t>(i) / channels;
    }
  }
  frames += static_cast<int64_t>(samples.size()) / channels;
}

double Meter::PeakDbfs() const {
  if (peak == 0) return -INFINITY;
  return 20.0 * std::log10(peak / 32768.0);
}

std::vector<int16_t> RenderAll(std::string_view project, Format format, Span span) {
  Renderer renderer(project, format, span);
  const size_t channels = static_cast<size_t>(format.channels);
  std::vector<int16_t> samples(static_cast<size_t>(renderer.TotalFrames() - renderer.FramesDone()) * channels);
  for (size_t at = 0; at < samples.size();) {
    const size_t frames = renderer.Render(std::span(samples).subspan(at));
    if (frames == 0) break;
    at += frames * channels;
  }
  return samples;
}

}  // namespace player
