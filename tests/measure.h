// Measures of rendered sound for the tests: level and pitch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qt {

// The rate the tests render at.
constexpr int32_t kRate = 44100;

// One channel of frames [from, to) in seconds, as doubles.
std::vector<double> Slice(const std::vector<int16_t>& samples, double from, double to, int32_t channels = 1,
                          int32_t channel = 0);

double Rms(const std::vector<double>& x);
// The level of an RMS or a peak, in dB relative to full scale (32767).
double Dbfs(double level);

// The fundamental frequency of a steady periodic sound, in Hz: the shortest
// lag at which the sound repeats, then refined over as many periods as the
// slice holds; 0 for a sound without one. Periods are looked for from 4000 Hz
// down to `lowest` Hz.
double Pitch(const std::vector<double>& x, double lowest = 50);

double Cents(double f, double reference);

}  // namespace qt
