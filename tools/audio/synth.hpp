// Bramblix sound tools: the synthesiser voice.
//
// One `Tone` is one sounding event: an oscillator (square, triangle, saw, sine or noise) with
// a pitch that may sweep and wobble, an amplitude envelope around a gate, an optional
// resonant filter that may sweep, a gain and a stereo position. Effects are built from a
// handful of tones; songs from thousands of them. Rendering adds into a `Buffer`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

constexpr int kSampleRate = 44100;

enum class Wave { Square, Triangle, Saw, Sine, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

// Attack, decay to a sustain level while the gate is open, release after it closes.
// `curve` above 1 makes decay and release fall fast first (like a plucked string).
struct Envelope {
  double attack = 0.002;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.01;
  double curve = 1.0;
};

struct Tone {
  Wave wave = Wave::Square;
  double duty = 0.5;      // square: fraction of the cycle spent high
  double dutyEnd = -1.0;  // when >= 0, the duty slides to it over the gate
  double start = 0.0;     // seconds from the buffer's start
  double gate = 0.1;      // seconds the note is held before its release
  // Pitch in Hz (for noise: the sample-and-hold rate; 0 = fresh noise every sample).
  double hz = 440.0;
  double hzEnd = 0.0;         // when > 0, the pitch slides there exponentially
  double glide = 0.0;         // seconds of that slide (0: over the gate)
  double glideDelay = 0.0;    // seconds at `hz` before the slide begins
  double vibratoDepth = 0.0;  // semitones
  double vibratoRate = 6.0;   // Hz
  double vibratoDelay = 0.0;  // seconds before the vibrato fades in
  Envelope env;
  double gain = 1.0;
  double pan = 0.0;  // -1 left .. 1 right (stereo buffers only)
  FilterKind filter = FilterKind::None;
  double cutoff = 2000.0;
  double cutoffEnd = 0.0;    // when > 0, the cutoff slides there over `cutoffTime`
  double cutoffTime = 0.0;   // 0: over the gate
  double resonance = 0.707;  // filter Q
  std::uint64_t seed = 1;    // noise seed
  // Tremolo: amplitude dips by `tremoloDepth` (0..1) at `tremoloRate` Hz.
  double tremoloDepth = 0.0;
  double tremoloRate = 8.0;
};

// A block of samples, mono (right channel unused) or stereo, at kSampleRate.
class Buffer {
 public:
  explicit Buffer(int channels, std::size_t frames = 0);
  int channels() const { return channels_; }
  std::size_t frames() const { return left_.size(); }
  void Resize(std::size_t frames);
  void EnsureFrames(std::size_t frames) {
    if (frames > left_.size()) Resize(frames);
  }
  double* left() { return left_.data(); }
  double* right() { return channels_ == 2 ? right_.data() : left_.data(); }
  const double* left() const { return left_.data(); }
  const double* right() const { return channels_ == 2 ? right_.data() : left_.data(); }
  // Adds `other` (same channel count, or mono into stereo) scaled by `gain` at `offset` frames.
  void Mix(const Buffer& other, double gain, std::size_t offset = 0);
  void Scale(double gain);
  double Peak() const;

 private:
  int channels_;
  std::vector<double> left_, right_;
};

// Seconds a tone lasts including its release.
double ToneLength(const Tone& tone);
// Adds the tone into `out`, growing it when the tone runs past its end.
void RenderTone(const Tone& tone, Buffer& out);

// Feedback echo on a whole buffer (grows it by the echo tail): `delay` s, `feedback` 0..1,
// `mix` gain of the echoes, `pingPong` alternates them between the channels.
void ApplyEcho(Buffer& buffer, double delay, double feedback, double mix, bool pingPong,
               double tailSeconds);
// One-pole low-pass over a whole buffer.
void ApplyLowPass(Buffer& buffer, double cutoffHz);
// Short linear fades in and out, so a sound starts and stops without a click.
void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);
// Drops trailing samples quieter than `floorDb` below the peak (keeping `padSeconds`).
void TrimTail(Buffer& buffer, double floorDb, double padSeconds);

}  // namespace audio
