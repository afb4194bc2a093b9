#include "measure.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {

double Correlation(const std::vector<double>& x, size_t lag) {
  double xy = 0, xx = 0, yy = 0;
  for (size_t i = 0; i + lag < x.size(); ++i) {
    xy += x[i] * x[i + lag];
    xx += x[i] * x[i];
    yy += x[i + lag] * x[i + lag];
  }
  return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

// The lag near `around` (within +-reach) where the signal best matches
// itself, refined between samples by a parabola.
double BestLag(const std::vector<double>& x, size_t around, size_t reach) {
  size_t best = around;
  double top = -2;
  for (size_t lag = around > reach ? around - reach : 1; lag <= around + reach; ++lag) {
    const double c = Correlation(x, lag);
    if (c > top) top = c, best = lag;
  }
  const double a = Correlation(x, best - 1), b = top, c = Correlation(x, best + 1);
  const double bend = a - 2 * b + c;
  return static_cast<double>(best) + (bend < 0 ? 0.5 * (a - c) / bend : 0);
}

}  // namespace

std::vector<double> Slice(const std::vector<int16_t>& samples, double from, double to, int32_t channels,
                          int32_t channel) {
  std::vector<double> out;
  const size_t first = static_cast<size_t>(from * kRate), last = static_cast<size_t>(to * kRate);
  for (size_t f = first; f < last && f * channels + channel < samples.size(); ++f)
    out.push_back(samples[f * channels + channel]);
  return out;
}

double Rms(const std::vector<double>& x) {
  double sum = 0;
  for (double v : x) sum += v * v;
  return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

double Dbfs(double level) { return 20 * std::log10(level / 32767); }

double Pitch(const std::vector<double>& x, double lowest) {
  const size_t minLag = kRate / 4000, maxLag = static_cast<size_t>(kRate / lowest);
  // The period roughly, from the start of the slice.
  const std::vector<double> head(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(x.size(), 3 * maxLag)));
  std::vector<double> c(maxLag + 1, 0);
  double top = 0;
  for (size_t lag = minLag; lag <= maxLag; ++lag) top = std::max(top, c[lag] = Correlation(head, lag));
  size_t period = 0;
  for (size_t lag = minLag + 1; lag < maxLag && period == 0; ++lag)
    if (c[lag] >= 0.9 * top && c[lag] >= c[lag - 1] && c[lag] >= c[lag + 1]) period = lag;
  if (period == 0 || top < 0.5) return 0;
  const double coarse = BestLag(x, period, 1);
  // Then the lag of as many whole periods as half the slice holds, looked
  // for within less than half a period of where they should end: a wider
  // search would find a neighbouring period's match for high notes, whose
  // periods are few samples long.
  const size_t periods = static_cast<size_t>(static_cast<double>(x.size()) / 2 / coarse);
  const size_t reach = std::max<size_t>(1, std::min<size_t>(periods / 2 + 1, static_cast<size_t>(coarse / 3)));
  const double span = BestLag(x, static_cast<size_t>(std::lround(coarse * periods)), reach);
  return kRate * static_cast<double>(periods) / span;
}

double Cents(double f, double reference) { return 1200 * std::log2(f / reference); }

}  // namespace qt
