/*
 * Computes sines, powers, logarithms and random numbers with a fixed sequence of operations. The
 * sine, Exp2 and Log2 first reduce their argument to a small range, where a short series is
 * accurate, and then undo the reduction. The decibel, MIDI and tanh functions are built on Exp2
 * and Log2. std::floor, std::frexp and std::ldexp only split or scale numbers here, so they bring
 * in no library rounding.
 */
#include "synth_math.hpp"

#include <cmath>

namespace audio {
namespace {

constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLog2Of10 = 3.32192809488736234787;

// sin(t) for |t| <= π/4 (Taylor series to t^17; error far below a 16-bit step).
double SinSmall(double t) {
  double t2 = t * t;
  double r = 1.0 / 355687428096000.0;  // 1/17!
  r = r * t2 - 1.0 / 1307674368000.0;  // 1/15!
  r = r * t2 + 1.0 / 6227020800.0;     // 1/13!
  r = r * t2 - 1.0 / 39916800.0;       // 1/11!
  r = r * t2 + 1.0 / 362880.0;         // 1/9!
  r = r * t2 - 1.0 / 5040.0;           // 1/7!
  r = r * t2 + 1.0 / 120.0;            // 1/5!
  r = r * t2 - 1.0 / 6.0;              // 1/3!
  r = r * t2 + 1.0;
  return r * t;
}

// cos(t) for |t| <= π/4.
double CosSmall(double t) {
  double t2 = t * t;
  double r = 1.0 / 20922789888000.0;  // 1/16!
  r = r * t2 - 1.0 / 87178291200.0;   // 1/14!
  r = r * t2 + 1.0 / 479001600.0;     // 1/12!
  r = r * t2 - 1.0 / 3628800.0;       // 1/10!
  r = r * t2 + 1.0 / 40320.0;         // 1/8!
  r = r * t2 - 1.0 / 720.0;           // 1/6!
  r = r * t2 + 1.0 / 24.0;            // 1/4!
  r = r * t2 - 0.5;
  return r * t2 + 1.0;
}

}  // namespace

double Sin2Pi(double x) {
  // Reduce to an eighth of a cycle: x = k/8 + f with |f| <= 1/16.
  double eighths = std::floor(x * 8.0 + 0.5);
  // For x = 0.3, eighths is 2 and f is 0.05, so the result is cos(0.314), about 0.951.
  double f = x - eighths * 0.125;
  // Flooring the quotient makes negative x work too: eighths -1 gives 7.
  int k = static_cast<int>(eighths - 8.0 * std::floor(eighths / 8.0));  // 0..7
  double t = f * 2.0 * kPi;
  double s = SinSmall(t), c = CosSmall(t);
  constexpr double h = 0.70710678118654752440;  // sin(π/4)
  switch (k) {
    case 0:
      return s;
    case 1:
      return h * (s + c);
    case 2:
      return c;
    case 3:
      return h * (c - s);
    case 4:
      return -s;
    case 5:
      return -h * (s + c);
    case 6:
      return -c;
    default:
      return h * (s - c);
  }
}

double Cos2Pi(double x) {
  return Sin2Pi(x + 0.25);
}

double TanPi(double x) {
  return Sin2Pi(0.5 * x) / Cos2Pi(0.5 * x);
}

double Exp2(double x) {
  if (x < -1000.0) return 0.0;
  // Values from 2^1024 on would overflow a double, so the cap keeps the result finite.
  if (x > 1000.0) x = 1000.0;
  // For x = -0.5 this gives n = -1 and a fraction of 0.5, so 1.414 is halved to 0.707.
  double n = std::floor(x);
  double f = (x - n) * kLn2;  // e^f with f in [0, ln 2)
  double term = 1.0, sum = 1.0;
  for (int i = 1; i < 20; ++i) {
    term = term * f / i;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(n));
}

double Log2(double x) {
  int e = 0;
  double m = std::frexp(x, &e);  // x = m·2^e, m in [0.5, 1)
  // Moving m to around 1 keeps s small, so the series converges fast. For x = 8, m becomes 1 and e
  // becomes 3, and the result is exactly 3.
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    e -= 1;
  }
  double s = (m - 1.0) / (m + 1.0);  // |s| <= 0.1716
  double s2 = s * s, term = s, sum = 0.0;
  for (int i = 1; i < 40; i += 2) {
    sum += term / i;
    term *= s2;
  }
  return e + 2.0 * sum / kLn2;
}

double Log10(double x) {
  return Log2(x) / kLog2Of10;
}
double DbToGain(double db) {
  return Exp2(db * kLog2Of10 / 20.0);
}
double GainToDb(double gain) {
  return 20.0 * Log10(gain);
}
double MidiToHz(double note) {
  return 440.0 * Exp2((note - 69.0) / 12.0);
}

double Tanh(double x) {
  if (x > 20.0) return 1.0;
  if (x < -20.0) return -1.0;
  double e = Exp2(2.0 * x / kLn2);
  return (e - 1.0) / (e + 1.0);
}

std::uint64_t Rng::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::Uniform() {
  // Keeping 53 bits, which a double holds exactly, means the result never rounds up to 1.
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}
double Rng::Bipolar() {
  return 2.0 * Uniform() - 1.0;
}
int Rng::Below(int n) {
  return static_cast<int>(Uniform() * n);
}

std::uint64_t SeedFrom(const char* text, std::uint64_t salt) {
  std::uint64_t h = 1469598103934665603ull ^ salt;
  for (const char* p = text; *p; ++p) {
    // The cast gives bytes above 127 the same hash whether char is signed or not.
    h ^= static_cast<unsigned char>(*p);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace audio
