/*
 * Measures how loud a buffer is. Each channel runs through two filters, and the squared results
 * are added up per sample. These powers are averaged over overlapping blocks, and two gates drop
 * the quiet blocks before the rest become one figure. Averages are taken of power, with decibels
 * used only to compare and report; -200 stands for silence.
 */
#include "loudness.hpp"

#include <cmath>
#include <vector>

#include "synth_math.hpp"

namespace audio {
namespace {

// z1 and z2 carry the filter's past from sample to sample, so each channel needs a fresh copy.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0.0, z2 = 0.0;
  double Process(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

double Pow(double base, double exponent) {
  return Exp2(exponent * Log2(base));
}

// The two K-weighting stages (a high shelf for the head, a high-pass for low rumble), with the
// published analogue prototypes mapped to our sample rate.
Biquad HeadShelf() {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = TanPi(f0 / kSampleRate);
  const double vh = DbToGain(gainDb);
  const double vb = Pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  // These coefficients give a gain of 1 at zero frequency and of vh, about 4 dB, at the top of the
  // spectrum.
  return Biquad{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                (1.0 - k / q + k * k) / a0};
}

Biquad RumbleHighPass() {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = TanPi(f0 / kSampleRate);
  const double a0 = 1.0 + k / q + k * k;
  // 1 - 2 + 1 is 0, so the response to a constant offset dies away.
  return Biquad{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

}  // namespace

double IntegratedLoudness(const Buffer& buffer) {
  const std::size_t n = buffer.frames();
  // Squared K-weighted signal summed over channels.
  std::vector<double> power(n, 0.0);
  for (int c = 0; c < buffer.channels(); ++c) {
    const double* p = c == 0 ? buffer.left() : buffer.right();
    Biquad shelf = HeadShelf(), highPass = RumbleHighPass();
    for (std::size_t i = 0; i < n; ++i) {
      double y = highPass.Process(shelf.Process(p[i]));
      power[i] += y * y;
    }
  }
  const std::size_t block = kSampleRate * 4 / 10, hop = kSampleRate / 10;
  std::vector<double> blocks;
  // A buffer shorter than one block counts as a single block.
  if (n < block) {
    double sum = 0.0;
    for (double v : power) sum += v;
    if (n > 0) blocks.push_back(sum / static_cast<double>(n));
  } else {
    // Running sum over each window.
    double sum = 0.0;
    for (std::size_t i = 0; i < block; ++i) sum += power[i];
    for (std::size_t start = 0;; start += hop) {
      blocks.push_back(sum / static_cast<double>(block));
      // Tested before sliding, so the window never reads past n. A 1 s buffer gives 7 blocks; a
      // rest shorter than a hop is left out.
      if (start + hop + block > n) break;
      for (std::size_t i = 0; i < hop; ++i) {
        sum += power[start + block + i] - power[start + i];
      }
    }
  }
  auto lufs = [](double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * Log10(meanSquare) : -200.0;
  };
  double sum = 0.0;
  int count = 0;
  for (double z : blocks) {
    if (lufs(z) > -70.0) {
      sum += z;
      ++count;
    }
  }
  if (count == 0) return -200.0;
  // Blocks at -20 and -40 LUFS average to about -23, which puts the gate at -33: only the first
  // counts, and the result is -20.
  const double relativeGate = lufs(sum / count) - 10.0;
  double gatedSum = 0.0;
  int gatedCount = 0;
  for (double z : blocks) {
    double l = lufs(z);
    if (l > -70.0 && l > relativeGate) {
      gatedSum += z;
      ++gatedCount;
    }
  }
  return gatedCount > 0 ? lufs(gatedSum / gatedCount) : -200.0;
}

double PeakDb(const Buffer& buffer) {
  double peak = buffer.Peak();
  return peak > 0.0 ? GainToDb(peak) : -200.0;
}

}  // namespace audio
