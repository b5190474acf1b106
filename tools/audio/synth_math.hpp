// Bramblix sound tools: arithmetic that gives the same bits on every machine.
//
// The synthesiser must render identical PCM wherever it is rebuilt, so that the committed
// audio can be checked against its sources. Library functions such as std::sin or std::pow
// may differ in the last bit between C libraries; everything the renderer needs is therefore
// built here from IEEE additions and multiplications only (the build turns off fused
// multiply-add contraction for the same reason).
#pragma once

#include <cstdint>

namespace audio {

constexpr double kPi = 3.14159265358979323846;

// sin(2π·x) and cos(2π·x) for any x (x counts cycles).
double Sin2Pi(double x);
double Cos2Pi(double x);
// tan(π·x) for x in [0, 0.5).
double TanPi(double x);
double Exp2(double x);
double Log2(double x);  // x > 0
double Log10(double x);
double DbToGain(double db);
double GainToDb(double gain);  // gain > 0
// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractional numbers bend between notes.
double MidiToHz(double note);
// tanh by its exponential form, for soft saturation.
double Tanh(double x);

// Small, fast and reproducible random numbers (splitmix64).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();  // [0, 1)
  double Bipolar();  // [-1, 1)
  int Below(int n);  // [0, n)

 private:
  std::uint64_t state_;
};

// A stable 64-bit seed from a text (FNV-1a), so each sound's noise does not depend on the
// order in which sounds are rendered.
std::uint64_t SeedFrom(const char* text, std::uint64_t salt = 0);

}  // namespace audio
