/*
 * Renders tones into sample buffers and then treats whole buffers in place. For each sample
 * RenderTone works out the pitch, reads the oscillator, filters the result, applies envelope and
 * tremolo, and adds it to what the buffer already holds. Phase, filter and noise state live inside
 * one call, so a tone does not depend on those rendered before it. Echo and trimming may change a
 * buffer's length; the low-pass and the fades keep it.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

#include "synth_math.hpp"

namespace audio {
namespace {

// Band-limited step correction (polyBLEP) for the edges of square and saw waves.
double PolyBlep(double t, double dt) {
  // t is the position in the cycle and dt the step per sample; the result is nonzero only within
  // one step of the edge. It climbs from 0 towards 1 before the wrap and from -1 back to 0 after
  // it. With dt 0.01 and t 0.005 the correction is -0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double EnvelopeAt(const Envelope& env, double gate, double t) {
  auto shaped = [&](double u) {  // 0..1 progress of a fall -> 0..1 fraction fallen
    u = std::clamp(u, 0.0, 1.0);
    if (env.curve == 1.0) return u;
    double rest = 1.0 - u;
    double p = 1.0;
    // integer powers keep the result exact across machines
    int n = static_cast<int>(env.curve + 0.5);
    // A curve of 2 halfway through gives 1 - 0.5 * 0.5 = 0.75, so three quarters of the fall is
    // already done.
    for (int i = 0; i < n; ++i) p *= rest;
    return 1.0 - p;
  };
  auto held = [&](double tt) {
    if (env.attack > 0.0 && tt < env.attack) return tt / env.attack;
    double td = tt - env.attack;
    if (env.decay > 0.0 && td < env.decay)
      return 1.0 - (1.0 - env.sustain) * shaped(td / env.decay);
    return env.decay > 0.0 ? env.sustain : 1.0;
  };
  if (t < 0.0) return 0.0;
  if (t < gate) return held(t);
  if (env.release <= 0.0) return 0.0;
  // The release starts from the level actually reached, not from the sustain level, so a gate that
  // closes early makes no jump. With attack 0.01 and gate 0.005 it falls from 0.5.
  double level = held(gate);
  double tr = t - gate;
  if (tr >= env.release) return 0.0;
  return level * (1.0 - shaped(tr / env.release));
}

// Topology-preserving state-variable filter (stable while the cutoff moves).
class Svf {
 public:
  void Set(double cutoffHz, double q) {
    // The upper limit, about 21.6 kHz, keeps the tangent finite, since it has a pole at half the
    // sample rate.
    double x = std::clamp(cutoffHz / kSampleRate, 1e-5, 0.49);
    g_ = TanPi(x);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  }
  double Process(double in, FilterKind kind) {
    double v3 = in - ic2_;
    double v1 = a1_ * ic1_ + g_ * a1_ * v3;
    double v2 = ic2_ + g_ * v1;
    // The two integrator states carry over to the next sample. Set leaves them alone, which lets
    // the cutoff move mid-tone without restarting the filter.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (kind) {
      case FilterKind::LowPass:
        return v2;
      case FilterKind::HighPass:
        return in - k_ * v1 - v2;
      case FilterKind::BandPass:
        return v1;
      case FilterKind::None:
        break;
    }
    return in;
  }

 private:
  double g_ = 0, k_ = 1, a1_ = 1, ic1_ = 0, ic2_ = 0;
};

}  // namespace

Buffer::Buffer(int channels, std::size_t frames) : channels_(channels) {
  Resize(frames);
}

void Buffer::Resize(std::size_t frames) {
  left_.resize(frames, 0.0);
  if (channels_ == 2) right_.resize(frames, 0.0);
}

void Buffer::Mix(const Buffer& other, double gain, std::size_t offset) {
  EnsureFrames(offset + other.frames());
  for (std::size_t i = 0; i < other.frames(); ++i) {
    left_[offset + i] += gain * other.left()[i];
    if (channels_ == 2) right_[offset + i] += gain * other.right()[i];
  }
}

void Buffer::Scale(double gain) {
  for (double& v : left_) v *= gain;
  for (double& v : right_) v *= gain;
}

double Buffer::Peak() const {
  double peak = 0.0;
  for (double v : left_) peak = std::max(peak, std::fabs(v));
  for (double v : right_) peak = std::max(peak, std::fabs(v));
  return peak;
}

double ToneLength(const Tone& tone) {
  return tone.gate + std::max(tone.env.release, 0.0);
}

void RenderTone(const Tone& tone, Buffer& out) {
  const double sr = kSampleRate;
  const auto first = static_cast<std::size_t>(std::llround(tone.start * sr));
  const auto count = static_cast<std::size_t>(std::llround(ToneLength(tone) * sr));
  if (count == 0) return;
  // Grow before taking the pointers, because resizing may move the samples.
  out.EnsureFrames(first + count);
  double* left = out.left();
  double* right = out.right();
  const bool stereo = out.channels() == 2;
  // Panning only turns down the far side: pan 0.5 gives left 0.5 and right 1, and the centre
  // leaves both at full gain.
  const double panL = stereo ? std::min(1.0, 1.0 - tone.pan) : 1.0;
  const double panR = stereo ? std::min(1.0, 1.0 + tone.pan) : 0.0;

  const double glide = tone.glide > 0.0 ? tone.glide : tone.gate;
  // The slide is kept in octaves so that it covers equal intervals in equal time: 440 to 880 Hz is
  // 1 octave, and halfway the pitch is about 622 Hz.
  const double glideOctaves = tone.hzEnd > 0.0 && tone.hz > 0.0 ? Log2(tone.hzEnd / tone.hz) : 0.0;
  const double cutoffTime = tone.cutoffTime > 0.0 ? tone.cutoffTime : tone.gate;
  const bool cutoffMoves = tone.filter != FilterKind::None && tone.cutoffEnd > 0.0;
  const double cutoffOctaves = cutoffMoves ? Log2(tone.cutoffEnd / tone.cutoff) : 0.0;
  Svf svf;
  if (tone.filter != FilterKind::None) svf.Set(tone.cutoff, tone.resonance);
  Rng rng(tone.seed);
  double noiseValue = rng.Bipolar();
  double phase = 0.0;
  double vibratoPhase = 0.0;

  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sr;
    double hz = tone.hz;
    if (glideOctaves != 0.0 && t > tone.glideDelay) {
      double u = std::min((t - tone.glideDelay) / glide, 1.0);
      hz = tone.hz * Exp2(glideOctaves * u);
    }
    if (tone.vibratoDepth > 0.0 && t > tone.vibratoDelay) {
      double fade = std::min((t - tone.vibratoDelay) / 0.15, 1.0);
      hz *= Exp2(fade * tone.vibratoDepth * Sin2Pi(vibratoPhase) / 12.0);
      vibratoPhase += tone.vibratoRate / sr;
      vibratoPhase -= std::floor(vibratoPhase);
    }
    // The cap keeps the two PolyBlep windows from overlapping; the phase itself still advances by
    // the full hz / sr.
    const double dt = std::min(hz / sr, 0.5);
    double s = 0.0;
    switch (tone.wave) {
      case Wave::Square: {
        double duty = tone.duty;
        if (tone.dutyEnd >= 0.0) duty += (tone.dutyEnd - tone.duty) * std::min(t / tone.gate, 1.0);
        duty = std::clamp(duty, 0.02, 0.98);
        s = phase < duty ? 1.0 : -1.0;
        s += PolyBlep(phase, dt);
        // Position measured from the falling edge, wrapped into 0..1: with duty 0.25, phase 0.1
        // gives 0.85 and phase 0.3 gives 0.05.
        double shifted = phase - duty + (phase < duty ? 1.0 : 0.0);
        s -= PolyBlep(shifted, dt);
        s -= 2.0 * duty - 1.0;  // keep the wave centred whatever its duty
        break;
      }
      case Wave::Triangle:
        s = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
      case Wave::Saw:
        s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        break;
      case Wave::Sine:
        s = Sin2Pi(phase);
        break;
      case Wave::Noise:
        if (hz <= 0.0 || hz >= sr) {
          s = rng.Bipolar();
        } else {
          s = noiseValue;
        }
        break;
    }
    if (tone.wave == Wave::Noise && hz > 0.0 && hz < sr) {
      // The new value is drawn after s was read, so it is heard from the next sample on. At 4410
      // Hz one value lasts about ten samples.
      phase += hz / sr;
      if (phase >= 1.0) {
        phase -= std::floor(phase);
        noiseValue = rng.Bipolar();
      }
    } else if (tone.wave != Wave::Noise) {
      phase += hz / sr;
      phase -= std::floor(phase);
    }
    if (tone.filter != FilterKind::None) {
      if (cutoffMoves)
        svf.Set(tone.cutoff * Exp2(cutoffOctaves * std::min(t / cutoffTime, 1.0)), tone.resonance);
      s = svf.Process(s, tone.filter);
    }
    double amp = tone.gain * EnvelopeAt(tone.env, tone.gate, t);
    if (tone.tremoloDepth > 0.0)
      amp *= 1.0 - tone.tremoloDepth * 0.5 * (1.0 - Cos2Pi(tone.tremoloRate * t));
    const double v = s * amp;
    left[first + i] += v * panL;
    if (stereo) right[first + i] += v * panR;
  }
}

void ApplyEcho(Buffer& buffer, double delay, double feedback, double mix, bool pingPong,
               double tailSeconds) {
  const auto d = static_cast<std::size_t>(std::llround(delay * kSampleRate));
  if (d == 0) return;
  const std::size_t dry = buffer.frames();
  buffer.EnsureFrames(dry + static_cast<std::size_t>(tailSeconds * kSampleRate));
  const std::size_t n = buffer.frames();
  // The wet signal is built separately so the echoes do not feed on the dry mix twice.
  std::vector<double> wetL(n, 0.0), wetR(n, 0.0);
  double* l = buffer.left();
  double* r = buffer.right();
  const bool stereo = buffer.channels() == 2;
  // Each pass reads wet samples d frames back, which are already final. With mix 0.4 and feedback
  // 0.5 the successive echoes have gains 0.4, 0.2 and 0.1.
  for (std::size_t i = d; i < n; ++i) {
    if (pingPong && stereo) {
      // Echoes bounce left, right, left...
      wetL[i] = mix * 0.5 * (l[i - d] + r[i - d]) + feedback * wetR[i - d];
      wetR[i] = feedback * wetL[i - d];
    } else {
      wetL[i] = mix * l[i - d] + feedback * wetL[i - d];
      wetR[i] = mix * r[i - d] + feedback * wetR[i - d];
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    l[i] += wetL[i];
    // In mono r points at the same samples as l, so adding here would double the echo.
    if (stereo) r[i] += wetR[i];
  }
}

void ApplyLowPass(Buffer& buffer, double cutoffHz) {
  // Dividing by ln 2 lets Exp2 compute a power of e. A cutoff of 1000 Hz gives a of about 0.133.
  const double a = 1.0 - Exp2(-2.0 * kPi * cutoffHz / kSampleRate / 0.69314718055994530942);
  for (int c = 0; c < buffer.channels(); ++c) {
    double* p = c == 0 ? buffer.left() : buffer.right();
    double state = 0.0;
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
      state += a * (p[i] - state);
      p[i] = state;
    }
  }
}

void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = buffer.frames();
  const auto in = std::min(n, static_cast<std::size_t>(fadeInSeconds * kSampleRate));
  const auto out = std::min(n, static_cast<std::size_t>(fadeOutSeconds * kSampleRate));
  for (int c = 0; c < buffer.channels(); ++c) {
    double* p = c == 0 ? buffer.left() : buffer.right();
    for (std::size_t i = 0; i < in; ++i) p[i] *= static_cast<double>(i) / in;
    for (std::size_t i = 0; i < out; ++i) p[n - 1 - i] *= static_cast<double>(i) / out;
  }
}

void TrimTail(Buffer& buffer, double floorDb, double padSeconds) {
  // floorDb is negative: -60 sets the threshold at a thousandth of the peak.
  const double floor = buffer.Peak() * DbToGain(floorDb);
  // Silence never passes the test below, so last stays 0 and at most one frame plus the padding is
  // kept.
  std::size_t last = 0;
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    if (std::fabs(buffer.left()[i]) > floor || std::fabs(buffer.right()[i]) > floor) last = i;
  }
  const auto keep = last + 1 + static_cast<std::size_t>(padSeconds * kSampleRate);
  if (keep < buffer.frames()) buffer.Resize(keep);
}

}  // namespace audio
