// Bramblix sound tools: a chainable way to write tones in effect recipes and instruments.
//
//   Voice(Wave::Square).At(0.05).Gate(0.1).Midi(76).SlideToMidi(88, 0.08).Gain(0.6).Into(out);
#pragma once

#include "synth.hpp"
#include "synth_math.hpp"

namespace audio {

// Collects the settings of one tone by value; nothing is rendered until Into is called. Setters
// return the same object, so they chain in any order, and a later call on the same field replaces
// the earlier one.
class Voice {
 public:
  // Noise starts white (a fresh value every sample); Hz() sets a sample-and-hold rate.
  explicit Voice(Wave wave) {
    tone_.wave = wave;
    if (wave == Wave::Noise) tone_.hz = 0.0;
  }
  explicit Voice(const Tone& tone) : tone_(tone) {}

  Voice& At(double seconds) { return Set(tone_.start, seconds); }
  Voice& Gate(double seconds) { return Set(tone_.gate, seconds); }
  Voice& Hz(double hz) { return Set(tone_.hz, hz); }
  // Writes the same field as Hz(), so whichever comes last counts.
  Voice& Midi(double note) { return Set(tone_.hz, MidiToHz(note)); }
  // Pitch slide to `hz` over `seconds` (0: over the gate), after `delay` seconds.
  Voice& SlideTo(double hz, double seconds = 0.0, double delay = 0.0) {
    // A target of 0 turns the slide off. RenderTone also needs a start pitch above 0, so a noise
    // voice must be given Hz() as well for its slide to take effect.
    tone_.hzEnd = hz;
    tone_.glide = seconds;
    tone_.glideDelay = delay;
    return *this;
  }
  Voice& SlideToMidi(double note, double seconds = 0.0, double delay = 0.0) {
    return SlideTo(MidiToHz(note), seconds, delay);
  }
  Voice& Duty(double duty, double dutyEnd = -1.0) {
    tone_.duty = duty;
    // Calling Duty with one argument also cancels an earlier duty slide, as -1 means none.
    tone_.dutyEnd = dutyEnd;
    return *this;
  }
  Voice& Env(double attack, double decay, double sustain, double release, double curve = 1.0) {
    tone_.env = Envelope{attack, decay, sustain, release, curve};
    return *this;
  }
  Voice& Vibrato(double semitones, double rate, double delay = 0.0) {
    tone_.vibratoDepth = semitones;
    tone_.vibratoRate = rate;
    tone_.vibratoDelay = delay;
    return *this;
  }
  Voice& Tremolo(double depth, double rate) {
    tone_.tremoloDepth = depth;
    tone_.tremoloRate = rate;
    return *this;
  }
  Voice& Gain(double gain) { return Set(tone_.gain, gain); }
  Voice& Pan(double pan) { return Set(tone_.pan, pan); }
  Voice& Seed(std::uint64_t seed) {
    tone_.seed = seed;
    return *this;
  }
  Voice& LowPass(double cutoff, double cutoffEnd = 0.0, double q = 0.707, double time = 0.0) {
    return Filter(FilterKind::LowPass, cutoff, cutoffEnd, q, time);
  }
  Voice& HighPass(double cutoff, double cutoffEnd = 0.0, double q = 0.707, double time = 0.0) {
    return Filter(FilterKind::HighPass, cutoff, cutoffEnd, q, time);
  }
  Voice& BandPass(double cutoff, double cutoffEnd = 0.0, double q = 0.707, double time = 0.0) {
    return Filter(FilterKind::BandPass, cutoff, cutoffEnd, q, time);
  }
  const Tone& tone() const { return tone_; }
  // Leaves the tone unchanged, so one voice can be rendered again after moving it with At().
  void Into(Buffer& out) const { RenderTone(tone_, out); }

 private:
  Voice& Set(double& field, double value) {
    field = value;
    return *this;
  }
  Voice& Filter(FilterKind kind, double cutoff, double cutoffEnd, double q, double time) {
    // A tone has one filter, so a second filter call replaces the first with all its settings. An
    // end cutoff of 0 keeps the cutoff fixed, and a time of 0 spreads the sweep over the gate.
    tone_.filter = kind;
    tone_.cutoff = cutoff;
    tone_.cutoffEnd = cutoffEnd;
    tone_.resonance = q;
    tone_.cutoffTime = time;
    return *this;
  }
  Tone tone_;
};

}  // namespace audio
