/*
 * Synthesises the game's short sound effects from code and lists them in a table. Each recipe
 * function mixes a few Voice chains, or the helpers Ping, Thump, NoiseBurst and Debris, into the
 * Buffer it is given, with start times in seconds from the start of the effect. kEffects pairs a
 * name, the occasion and a description with a recipe, and SoundEffects hands that table out.
 * RenderEffect runs one recipe on a fresh buffer, then trims, fades and scales it to a common
 * peak. Noise and random draws use fixed seeds, so a recipe repeats the same way on each run.
 */
#include "sound_effects.hpp"

#include <cmath>

#include "tone_builder.hpp"

namespace audio {
namespace {

// Peak level that RenderEffect gives an effect, in decibels: -3 dB is a gain of about 0.708. Gain
// values inside a recipe therefore set the balance between its layers, not the final loudness.
constexpr double kEffectPeakDb = -3.0;

// Crumbling debris: `count` tiny band-passed noise grains scattered over [from, to] seconds,
// fading as they go.
void Debris(Buffer& out, std::uint64_t seed, int count, double from, double to, double gain) {
  // The generator is local and seeded by the caller, so a given seed and count give the same
  // grains whatever was rendered before.
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // One draw per statement, so every compiler draws in the same order.
    const double u = rng.Uniform();
    // These draws are part of the sound: adding, removing or reordering one shifts the values that
    // follow it and changes the later grains too.
    const double gate = 0.004 + 0.006 * rng.Uniform();
    const double release = 0.02 + 0.03 * rng.Uniform();
    const double pitch = 1500 + 3000 * rng.Uniform();
    const std::uint64_t grainSeed = rng.Next();
    // The same u sets both time and level, so later grains are softer. Squaring u in the start
    // time crowds grains towards the beginning. With from 0.02, to 0.4 and gain 0.7, u = 0.5
    // starts at 0.02 + 0.38 * 0.25 = 0.115 s, at 0.7 * 0.65 = 0.455 before the last random factor.
    const double level = gain * (1.0 - 0.7 * u) * (0.6 + 0.4 * rng.Uniform());
    Voice(Wave::Noise)
        .At(from + (to - from) * u * u)
        .Gate(gate)
        .Env(0.0005, 0, 1, release, 2)
        .BandPass(pitch, 0, 2.0)
        .Seed(grainSeed)
        .Gain(level)
        .Into(out);
  }
}

// A short struck note: square or triangle with a plucked decay.
void Ping(Buffer& out, Wave wave, double at, double midi, double gate, double release, double gain,
          double duty = 0.5) {
  Voice(wave)
      .At(at)
      .Midi(midi)
      .Duty(duty)
      .Gate(gate)
      .Env(0.001, 0, 1, release, 3)
      .Gain(gain)
      .Into(out);
}

// A low sine that drops in pitch, used for the weight of an impact. The note is held for half of
// length and then released over a full length, so the slide ends during the release. With length
// 0.12 the hold ends at 0.06 s, the pitch arrives at 0.12 s and the sound is over at 0.18 s.
void Thump(Buffer& out, double at, double fromHz, double toHz, double length, double gain) {
  Voice(Wave::Sine)
      .At(at)
      .Hz(fromHz)
      .SlideTo(toHz, length)
      .Gate(length * 0.5)
      .Env(0.001, 0, 1, length, 2)
      .Gain(gain)
      .Into(out);
}

// Filtered noise for clicks, crashes and puffs. In calls the seed comes right after cutoffEnd and
// the optional q comes last; both are plain numbers, so swapping them would still compile.
void NoiseBurst(Buffer& out, double at, double gate, double release, double gain, FilterKind filter,
                double cutoff, double cutoffEnd, std::uint64_t seed, double q = 0.707) {
  Voice v(Wave::Noise);
  // The attack is fixed at half a millisecond. Recipes that need a slower swell, such as FishLeap
  // and BossDive, build their noise voice directly instead.
  v.At(at).Gate(gate).Env(0.0005, 0, 1, release, 2).Gain(gain).Seed(seed);
  // The filter sweep is given gate + release seconds, so it spans the whole burst, tail included.
  // Just one of these three lines applies, and a filter kind outside them would leave the noise
  // unfiltered.
  if (filter == FilterKind::LowPass) v.LowPass(cutoff, cutoffEnd, q, gate + release);
  if (filter == FilterKind::HighPass) v.HighPass(cutoff, cutoffEnd, q, gate + release);
  if (filter == FilterKind::BandPass) v.BandPass(cutoff, cutoffEnd, q, gate + release);
  v.Into(out);
}

// ---- interface ----

void Button(Buffer& out) {
  Voice(Wave::Square).Midi(91).Gate(0.012).Env(0.0005, 0, 1, 0.02, 2).Gain(0.45).Into(out);
  Voice(Wave::Triangle).Midi(79).Gate(0.01).Env(0.0005, 0, 1, 0.03, 2).Gain(0.6).Into(out);
  NoiseBurst(out, 0, 0.003, 0.008, 0.3, FilterKind::HighPass, 3000, 0, 11);
}

void DialogOpen(Buffer& out) {
  Voice(Wave::Sine)
      .Hz(350)
      .SlideTo(1000, 0.09)
      .Gate(0.09)
      .Env(0.004, 0, 1, 0.06, 2)
      .Gain(0.8)
      .Into(out);
  // Both ends of this slide are twice those of the sine and it takes the same time, so the layer
  // stays an octave above.
  Voice(Wave::Triangle)
      .Hz(700)
      .SlideTo(2000, 0.09)
      .Gate(0.09)
      .Env(0.004, 0, 1, 0.05, 2)
      .Gain(0.3)
      .Into(out);
  // Starts 20 ms before the slides finish at 0.09 s, so the pop grows out of the whoosh without a
  // gap.
  Ping(out, Wave::Square, 0.07, 88, 0.02, 0.07, 0.18, 0.125);
}

void DialogClose(Buffer& out) {
  Voice(Wave::Sine)
      .Hz(900)
      .SlideTo(300, 0.09)
      .Gate(0.09)
      .Env(0.002, 0, 1, 0.06, 2)
      .Gain(0.8)
      .Into(out);
  // Half the sine's frequencies at both ends, so this layer sits an octave below; DialogOpen puts
  // its second layer above.
  Voice(Wave::Triangle)
      .Hz(450)
      .SlideTo(150, 0.09)
      .Gate(0.09)
      .Env(0.002, 0, 1, 0.05, 2)
      .Gain(0.35)
      .Into(out);
}

// Hold and release are 12 ms each, so a tick is over in about 24 ms. Lengthening either makes
// quickly repeated ticks run into each other.
void CountingPoint(Buffer& out) {
  Voice(Wave::Square)
      .Duty(0.25)
      .Midi(96)
      .Gate(0.012)
      .Env(0.0005, 0, 1, 0.012, 2)
      .Gain(0.5)
      .Into(out);
}

void GetItem(Buffer& out) {
  // The pick-up note ends at 0.08 + 0.03 = 0.11 s, just before the chord enters at 0.12 s.
  Ping(out, Wave::Square, 0.0, 79, 0.08, 0.03, 0.35, 0.25);
  // C6, E6 and G6. The three voices sound together, hence the low gain of 0.22 each, and the top
  // note gets a narrower pulse to set it apart.
  for (int note : {84, 88, 91}) {
    Voice(Wave::Square)
        .At(0.12)
        .Midi(note)
        .Duty(note == 91 ? 0.25 : 0.5)
        .Gate(0.45)
        .Env(0.003, 0.3, 0.6, 0.35, 2)
        .Vibrato(0.25, 6, 0.15)
        .Gain(0.22)
        .Into(out);
  }
  Voice(Wave::Triangle).At(0.12).Midi(48).Gate(0.45).Env(0.002, 0.2, 0.7, 0.3).Gain(0.6).Into(out);
  // The same chord an octave up, closing on C8. The notes start 60 ms apart but release over 0.25
  // s, so they overlap into a shimmer over the held chord.
  const int sparkle[] = {96, 100, 103, 108};
  for (int i = 0; i < 4; ++i)
    Ping(out, Wave::Triangle, 0.2 + 0.06 * i, sparkle[i], 0.02, 0.25, 0.25);
  NoiseBurst(out, 0.12, 0.04, 0.5, 0.12, FilterKind::HighPass, 5000, 0, 12);
}

void LuckyWheel(Buffer& out) {
  // The wheel turns four times in 8 s, slowing with a quadratic ease-out; every one of its
  // 18 segments clicks against the pointer as it passes.
  const int crossings = 4 * 18;
  Rng rng(13);
  // Starting at 1 and stopping short of crossings leaves out a click at the very start and one at
  // the moment of rest.
  for (int k = 1; k < crossings; ++k) {
    // Inverts the ease-out: the turned fraction after t seconds is 1 - (1 - t/8)^2, solved here
    // for t. Half the crossings (k = 36) are done after 8 * (1 - sqrt(0.5)) = 2.34 s, while the
    // last click, k = 71, falls at about 7.06 s. The 8 s and four turns must match the wheel's
    // animation.
    const double at = 8.0 * (1.0 - std::sqrt(1.0 - static_cast<double>(k) / crossings));
    const double slow = static_cast<double>(k) / crossings;  // later clicks ring a bit longer
    // Draw in a fixed order: argument evaluation order differs between compilers.
    const double pitch = 2600 + 400 * rng.Uniform();
    const std::uint64_t seed = rng.Next();
    NoiseBurst(out, at, 0.002, 0.012 + 0.02 * slow, 0.55, FilterKind::BandPass, pitch, 0, seed,
               2.5);
    // A quiet tone under each noise click, alternating between two pitches a whole tone apart so
    // that the run does not sound like one repeated sample.
    Voice(Wave::Square)
        .At(at)
        .Midi(k % 2 == 0 ? 93 : 91)
        .Gate(0.004)
        .Env(0.0003, 0, 1, 0.015 + 0.02 * slow, 3)
        .Gain(0.25)
        .Into(out);
  }
}

// Shared body of the three star sounds: a pop, then the note with its octave (+12) and its twelfth
// (+19). The public recipes wrap it because a table entry takes a function with the buffer as its
// single argument. Their notes 76, 79 and 84 are E5, G5 and C6, so the stars in turn climb a C
// major chord.
void WinStar(Buffer& out, double note, bool extraSparkle, std::uint64_t seed) {
  NoiseBurst(out, 0, 0.01, 0.03, 0.45, FilterKind::HighPass, 2000, 0, seed);
  Voice(Wave::Sine)
      .Hz(300)
      .SlideTo(1200, 0.03)
      .Gate(0.03)
      .Env(0.001, 0, 1, 0.02)
      .Gain(0.5)
      .Into(out);
  Ping(out, Wave::Square, 0.02, note, 0.05, 0.55, 0.4, 0.25);
  Ping(out, Wave::Triangle, 0.02, note + 12, 0.05, 0.5, 0.3);
  Ping(out, Wave::Triangle, 0.07, note + 19, 0.04, 0.45, 0.2);
  if (extraSparkle) {
    // Offsets in semitones above the note: a major arpeggio from its octave to its double octave.
    // From 84 that gives 96, 100, 103 and 108.
    const int up[] = {12, 16, 19, 24};
    for (int i = 0; i < 4; ++i)
      Ping(out, Wave::Triangle, 0.12 + 0.05 * i, note + up[i], 0.02, 0.3, 0.2);
  }
}
void WinStar1(Buffer& out) {
  WinStar(out, 76, false, 21);
}
void WinStar2(Buffer& out) {
  WinStar(out, 79, false, 22);
}
void WinStar3(Buffer& out) {
  WinStar(out, 84, true, 23);
}

// ---- level flow ----

void ReachCheckPoint(Buffer& out) {
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    // The last note starts at 0.28 s and is the one that is held: it gets a long gate, a decay to
    // half level, a longer release and vibrato. The earlier ones are 60 ms blips on a 70 ms grid.
    const bool last = i == 4;
    Voice(Wave::Square)
        .At(0.07 * i)
        .Midi(notes[i])
        .Duty(0.25)
        .Gate(last ? 0.3 : 0.06)
        .Env(0.002, last ? 0.2 : 0, last ? 0.5 : 1, last ? 0.25 : 0.03, 2)
        .Vibrato(last ? 0.3 : 0, 7, 0.08)
        .Gain(0.4)
        .Into(out);
    Ping(out, Wave::Triangle, 0.07 * i, notes[i] - 12, last ? 0.3 : 0.06, 0.1, 0.35);
  }
  // Time 0.35 is the next step of the 70 ms grid, so this thin G6 sounds like a sixth note of the
  // run, laid over the held E6.
  Ping(out, Wave::Square, 0.35, 91, 0.25, 0.25, 0.18, 0.125);
}

// Each beep lasts 0.1 s plus a 0.02 s release in a 0.15 s step, leaving about 30 ms of silence
// that keeps the beeps separate. The last one starts at 0.75 s and ends at 0.87 s.
void TimeRemaining(Buffer& out) {
  for (int i = 0; i < 6; ++i) {
    const double at = 0.15 * i;
    const int note = i % 2 == 0 ? 81 : 76;
    Voice(Wave::Square).At(at).Midi(note).Gate(0.1).Env(0.002, 0, 1, 0.02).Gain(0.35).Into(out);
    Voice(Wave::Triangle)
        .At(at)
        .Midi(note - 12)
        .Gate(0.1)
        .Env(0.002, 0, 1, 0.02)
        .Gain(0.4)
        .Into(out);
  }
}

void GameFinish(Buffer& out) {
  // Run up the C major chord, then the flat-six, flat-seven, tonic cadence of a level clear.
  const int run[] = {67, 72, 76, 79, 84, 88};
  // The sixth note starts at 0.375 s and has died away by about 0.48 s, clear of the first cadence
  // chord at 0.55 s.
  for (int i = 0; i < 6; ++i) {
    Ping(out, Wave::Square, 0.075 * i, run[i], 0.06, 0.04, 0.32, 0.25);
    Ping(out, Wave::Triangle, 0.075 * i, run[i] - 12, 0.06, 0.03, 0.3);
  }
  struct Chord {
    double at;
    int melody, harmony, bass;
  };
  // Start time, then MIDI notes for melody, harmony and bass. The rows spell A-flat (C, E-flat,
  // A-flat), B-flat (D, F, B-flat) and C (E, G, C), each a whole tone above the row before.
  const Chord cadence[] = {{0.55, 84, 75, 44}, {0.85, 86, 77, 46}, {1.15, 88, 79, 48}};
  for (const Chord& c : cadence) {
    // The final chord is recognised by its start time, so if the table is retimed, it must stay
    // the only one later than 1.0 s.
    const bool last = c.at > 1.0;
    const double hold = last ? 1.0 : 0.09;
    // The first two chords are struck twice, 0.12 s apart. Hold plus release is 0.09 + 0.03 = 0.12
    // s, so the first strike ends just as the second begins.
    for (int strike = 0; strike < (last ? 1 : 2); ++strike) {
      const double at = c.at + 0.12 * strike;
      Voice(Wave::Square)
          .At(at)
          .Midi(c.melody)
          .Duty(0.25)
          .Gate(hold)
          .Env(0.003, last ? 0.3 : 0, last ? 0.7 : 1, last ? 0.6 : 0.03, 2)
          .Vibrato(last ? 0.3 : 0, 6, 0.2)
          .Gain(0.32)
          .Into(out);
      Voice(Wave::Square)
          .At(at)
          .Midi(c.harmony)
          .Gate(hold)
          .Env(0.003, last ? 0.3 : 0, last ? 0.7 : 1, last ? 0.6 : 0.03, 2)
          .Gain(0.2)
          .Into(out);
    }
    // The bass is struck once per chord, outside the strike loop. Its 0.25 + 0.04 = 0.29 s fits
    // inside the 0.3 s between chords.
    Voice(Wave::Triangle)
        .At(c.at)
        .Midi(c.bass)
        .Gate(last ? 1.0 : 0.25)
        .Env(0.003, 0, 1, last ? 0.6 : 0.04)
        .Gain(0.6)
        .Into(out);
    NoiseBurst(out, c.at, 0.02, last ? 0.8 : 0.12, last ? 0.22 : 0.3, FilterKind::HighPass,
               last ? 5000 : 1500, 0, last ? 31 : 32);
    Thump(out, c.at, 120, 45, 0.12, 0.5);
  }
}

void GameOver(Buffer& out) {
  // A sad trombone: three chromatic steps down, then a long wobbling note that sags.
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    // Gate and release add up to the 0.3 s step, so the notes join without overlapping.
    Voice(Wave::Saw)
        .At(0.3 * i)
        .Midi(notes[i])
        .Gate(0.26)
        .Env(0.02, 0.1, 0.8, 0.04)
        .LowPass(1800, 0, 1.2)
        .Gain(0.45)
        .Into(out);
    Voice(Wave::Triangle)
        .At(0.3 * i)
        .Midi(notes[i] - 24)
        .Gate(0.26)
        .Env(0.01, 0, 1, 0.04)
        .Gain(0.6)
        .Into(out);
  }
  // Enters at 0.9 s, the next 0.3 s step, on E4, one more semitone down from the last of the three
  // notes.
  Voice(Wave::Saw)
      .At(0.9)
      .Midi(64)
      .SlideToMidi(62, 0.5, 0.9)
      .Gate(1.4)
      .Env(0.02, 0.2, 0.8, 0.3)
      .Vibrato(0.6, 5, 0.2)
      .LowPass(1800, 600, 1.2, 1.6)
      .Gain(0.45)
      .Into(out);
  // Both ends of the slide are 24 semitones below the saw's, so the bass sags with it and stays
  // two octaves under it.
  Voice(Wave::Triangle)
      .At(0.9)
      .Midi(40)
      .SlideToMidi(38, 0.5, 0.9)
      .Gate(1.4)
      .Env(0.01, 0, 1, 0.3)
      .Gain(0.6)
      .Into(out);
}

void SpawnItem(Buffer& out) {
  // A slide to four times the starting frequency rises two octaves. The triangle below runs from
  // half to half over the same 0.3 s and so stays an octave lower.
  Voice(Wave::Square)
      .Hz(180)
      .SlideTo(720, 0.3)
      .Duty(0.5, 0.125)
      .Vibrato(1.0, 20)
      .Gate(0.3)
      .Env(0.003, 0, 1, 0.06)
      .Gain(0.5)
      .Into(out);
  Voice(Wave::Triangle)
      .Hz(90)
      .SlideTo(360, 0.3)
      .Gate(0.3)
      .Env(0.003, 0, 1, 0.06)
      .Gain(0.5)
      .Into(out);
}

// ---- pick-ups ----

void CollectCoin(Buffer& out) {
  Voice(Wave::Square).Midi(83).Duty(0.25).Gate(0.06).Env(0.001, 0, 1, 0.01).Gain(0.5).Into(out);
  // Starts as the first note's gate closes. The decay lasts as long as the gate and falls to a
  // sustain of zero, so the note rings out like a bell instead of being held.
  Voice(Wave::Square)
      .At(0.06)
      .Midi(88)
      .Duty(0.25)
      .Gate(0.4)
      .Env(0.001, 0.4, 0, 0.05, 2)
      .Gain(0.5)
      .Into(out);
}

void CollectLife(Buffer& out) {
  const int notes[] = {72, 76, 79, 84, 88, 91, 96};
  for (int i = 0; i < 7; ++i) {
    const bool last = i == 6;
    Voice(Wave::Square)
        .At(0.045 * i)
        .Midi(notes[i])
        .Duty(0.125)
        .Gate(last ? 0.2 : 0.04)
        .Env(0.001, 0, 1, last ? 0.2 : 0.01, 2)
        .Vibrato(last ? 0.4 : 0, 9, 0.03)
        .Gain(0.4)
        .Into(out);
    // The lower octave comes 20 ms after each square note, nearly half of the 45 ms step, and
    // fills the space between the notes.
    Ping(out, Wave::Triangle, 0.045 * i + 0.02, notes[i] - 12, 0.04, last ? 0.2 : 0.02, 0.3);
  }
}

void CollectApple(Buffer& out) {
  Voice(Wave::Sine)
      .Hz(600)
      .SlideTo(1200, 0.05)
      .Gate(0.05)
      .Env(0.001, 0, 1, 0.05)
      .Gain(0.55)
      .Into(out);
  // This crunch lasts 80 ms, so the brighter one at 45 ms cuts in before it has gone, and the two
  // are heard as one bite.
  NoiseBurst(out, 0.0, 0.03, 0.05, 0.5, FilterKind::BandPass, 1800, 0, 41, 1.0);
  NoiseBurst(out, 0.045, 0.02, 0.04, 0.35, FilterKind::HighPass, 3500, 0, 42);
  Ping(out, Wave::Triangle, 0.06, 93, 0.03, 0.15, 0.35);
}

void EatItem(Buffer& out) {
  // Bullets clack into the magazine: two clicks, then a two-note confirmation.
  NoiseBurst(out, 0.0, 0.008, 0.02, 0.7, FilterKind::BandPass, 3000, 0, 51, 4.0);
  // The second clack shares its start with the first confirmation note; keep the two times equal
  // when moving either.
  NoiseBurst(out, 0.07, 0.008, 0.025, 0.7, FilterKind::BandPass, 2000, 0, 52, 4.0);
  Ping(out, Wave::Square, 0.07, 84, 0.03, 0.03, 0.3);
  Ping(out, Wave::Square, 0.11, 91, 0.04, 0.06, 0.3);
}

void ExchangeCoin(Buffer& out) {
  const int notes[] = {96, 100, 103, 108};
  for (int i = 0; i < 4; ++i) {
    // Notes start 40 ms apart but release over 0.3 s, so all four ring together as a C major chord
    // by the end.
    Ping(out, Wave::Triangle, 0.04 * i, notes[i], 0.02, 0.3, 0.35);
    Ping(out, Wave::Square, 0.04 * i, notes[i] - 12, 0.02, 0.15, 0.12, 0.125);
  }
  NoiseBurst(out, 0.0, 0.02, 0.2, 0.15, FilterKind::HighPass, 6000, 0, 61);
}

void ShowShield(Buffer& out) {
  // The saw reaches 880 Hz at 0.5 s and holds it until the gate closes at 0.6 s, while the filter
  // goes on opening. The sine takes the full 0.6 s to reach its top, so it is an octave above at
  // the start and the end but lags in between.
  Voice(Wave::Saw)
      .Hz(220)
      .SlideTo(880, 0.5)
      .Gate(0.6)
      .Env(0.01, 0, 1, 0.25)
      .LowPass(400, 5000, 4.0, 0.6)
      .Tremolo(0.4, 14)
      .Gain(0.45)
      .Into(out);
  Voice(Wave::Sine)
      .Hz(440)
      .SlideTo(1760, 0.6)
      .Gate(0.6)
      .Env(0.01, 0, 1, 0.2)
      .Vibrato(0.3, 7)
      .Gain(0.25)
      .Into(out);
  const int sparkle[] = {88, 92, 95, 100};
  for (int i = 0; i < 4; ++i)
    Ping(out, Wave::Triangle, 0.2 + 0.1 * i, sparkle[i], 0.03, 0.25, 0.25);
}

// ---- blocks and springs ----

void DestroyNormalBlock(Buffer& out) {
  // Three overlapping layers: the thump gives weight, the darkening noise the crash, and the 16
  // debris grains start just after the hit and run on past it.
  Thump(out, 0, 160, 50, 0.12, 1.0);
  NoiseBurst(out, 0, 0.05, 0.25, 0.7, FilterKind::LowPass, 4000, 500, 71);
  Debris(out, 72, 16, 0.02, 0.4, 0.7);
}

void DestroyAwardBlock(Buffer& out) {
  Voice(Wave::Triangle)
      .Hz(260)
      .SlideTo(180, 0.05)
      .Gate(0.04)
      .Env(0.001, 0, 1, 0.12, 2)
      .Gain(0.9)
      .Into(out);
  Voice(Wave::Square)
      .Midi(60)
      .SlideToMidi(55, 0.05)
      .Gate(0.03)
      .Env(0.001, 0, 1, 0.06, 2)
      .LowPass(1500)
      .Gain(0.35)
      .Into(out);
  NoiseBurst(out, 0, 0.01, 0.02, 0.4, FilterKind::LowPass, 2000, 0, 81);
  const int sparkle[] = {84, 91, 96};
  // The twinkle waits until 0.08 s so that the bonk is heard first.
  for (int i = 0; i < 3; ++i)
    Ping(out, Wave::Square, 0.08 + 0.05 * i, sparkle[i], 0.03, 0.12, 0.28, 0.125);
}

void SpringBoing(Buffer& out) {
  // Both layers triple their frequency in 80 ms, an octave apart, then hold that pitch while they
  // decay to zero. They share the same vibrato settings, so change both together or the layers
  // drift apart.
  Voice(Wave::Triangle)
      .Hz(140)
      .SlideTo(420, 0.08)
      .Vibrato(2.5, 16)
      .Gate(0.35)
      .Env(0.002, 0.35, 0, 0.05)
      .Gain(0.9)
      .Into(out);
  Voice(Wave::Square)
      .Hz(280)
      .SlideTo(840, 0.08)
      .Vibrato(2.5, 16)
      .Duty(0.25)
      .Gate(0.3)
      .Env(0.002, 0.3, 0, 0.04)
      .LowPass(2500)
      .Gain(0.25)
      .Into(out);
}

// ---- the player ----

void PlayerJump(Buffer& out) {
  // The slide lasts as long as the gate, so the pitch is still rising when the release starts. A
  // longer gate alone would leave a held note at the top.
  Voice(Wave::Square)
      .Duty(0.25)
      .Hz(260)
      .SlideTo(640, 0.11)
      .Gate(0.11)
      .Env(0.002, 0, 1, 0.05, 2)
      .Gain(0.7)
      .Into(out);
}

void PlayerLand(Buffer& out) {
  Thump(out, 0, 140, 55, 0.08, 1.0);
  NoiseBurst(out, 0, 0.02, 0.04, 0.5, FilterKind::LowPass, 900, 0, 91);
}

void PlayerShoot(Buffer& out) {
  Voice(Wave::Square)
      .Duty(0.5, 0.15)
      .Hz(1500)
      .SlideTo(280, 0.09)
      .Gate(0.09)
      .Env(0.001, 0, 1, 0.03, 2)
      .Gain(0.6)
      .Into(out);
  NoiseBurst(out, 0, 0.01, 0.015, 0.35, FilterKind::HighPass, 2000, 0, 101);
}

void PlayerHurt(Buffer& out) {
  Voice(Wave::Square)
      .Hz(700)
      .SlideTo(200, 0.22)
      .Vibrato(1.5, 28)
      .Gate(0.22)
      .Env(0.002, 0, 1, 0.06, 2)
      .Gain(0.6)
      .Into(out);
  // Built directly because NoiseBurst has no way to set a frequency on the noise voice.
  Voice(Wave::Noise)
      .Hz(3000)
      .Gate(0.08)
      .Env(0.001, 0, 1, 0.05, 2)
      .LowPass(2500)
      .Seed(111)
      .Gain(0.35)
      .Into(out);
}

void PlayerDead(Buffer& out) {
  // The slide covers 76 to 52, which is 24 semitones or two octaves. Its 0.6 s and the 0.15 s
  // before it add up to the gate of 0.75 s. The triangle below follows the same course 12
  // semitones lower.
  Voice(Wave::Square)
      .Duty(0.125)
      .Midi(76)
      .SlideToMidi(52, 0.6, 0.15)
      .Vibrato(0.8, 10)
      .Gate(0.75)
      .Env(0.003, 0, 1, 0.1)
      .Gain(0.5)
      .Into(out);
  Voice(Wave::Triangle)
      .Midi(64)
      .SlideToMidi(40, 0.6, 0.15)
      .Vibrato(0.8, 10)
      .Gate(0.75)
      .Env(0.003, 0, 1, 0.1)
      .Gain(0.5)
      .Into(out);
}

// ---- shots ----

void BulletHit(Buffer& out) {
  NoiseBurst(out, 0, 0.05, 0.08, 0.7, FilterKind::LowPass, 3000, 600, 121);
  Thump(out, 0, 180, 60, 0.08, 0.8);
  Voice(Wave::Square)
      .Hz(600)
      .SlideTo(200, 0.04)
      .Gate(0.04)
      .Env(0.001, 0, 1, 0.02)
      .Gain(0.25)
      .Into(out);
}

void BulletMiss(Buffer& out) {
  Ping(out, Wave::Triangle, 0, 100, 0.01, 0.08, 0.5);
  Ping(out, Wave::Square, 0, 93, 0.01, 0.05, 0.18);
  NoiseBurst(out, 0, 0.03, 0.05, 0.35, FilterKind::BandPass, 4000, 0, 131);
}

void EnemyShotHit(Buffer& out) {
  Thump(out, 0, 120, 45, 0.16, 1.0);
  NoiseBurst(out, 0, 0.04, 0.08, 0.6, FilterKind::LowPass, 1200, 0, 141);
}

void EnemyShotMiss(Buffer& out) {
  Thump(out, 0, 100, 50, 0.08, 0.6);
  NoiseBurst(out, 0, 0.02, 0.05, 0.5, FilterKind::LowPass, 2000, 0, 151);
  Debris(out, 152, 8, 0.01, 0.22, 0.6);
}

void ShootEnemy(Buffer& out) {
  Voice(Wave::Square)
      .Hz(1200)
      .SlideTo(200, 0.1)
      .Gate(0.1)
      .Env(0.001, 0, 1, 0.03, 2)
      .Gain(0.45)
      .Into(out);
  NoiseBurst(out, 0, 0.05, 0.1, 0.55, FilterKind::HighPass, 1000, 0, 161);
  Thump(out, 0, 200, 70, 0.08, 0.6);
}

// ---- monsters ----

void StompMonster(Buffer& out) {
  Voice(Wave::Square)
      .Hz(500)
      .SlideTo(90, 0.12)
      .Gate(0.12)
      .Env(0.001, 0, 1, 0.04, 2)
      .Gain(0.5)
      .Into(out);
  NoiseBurst(out, 0, 0.08, 0.05, 0.55, FilterKind::LowPass, 1800, 400, 171);
  Thump(out, 0, 90, 40, 0.1, 0.8);
}

void StompShell(Buffer& out) {
  NoiseBurst(out, 0, 0.01, 0.03, 0.8, FilterKind::BandPass, 2500, 0, 181, 3.0);
  // The second clack is softer and lower, and comes with its own knock at the same 0.05 s below;
  // the two times belong together.
  NoiseBurst(out, 0.05, 0.01, 0.04, 0.7, FilterKind::BandPass, 2000, 0, 182, 3.0);
  Voice(Wave::Triangle)
      .Hz(300)
      .SlideTo(200, 0.03)
      .Gate(0.03)
      .Env(0.001, 0, 1, 0.05, 2)
      .Gain(0.6)
      .Into(out);
  Voice(Wave::Triangle)
      .At(0.05)
      .Hz(260)
      .SlideTo(170, 0.03)
      .Gate(0.03)
      .Env(0.001, 0, 1, 0.06, 2)
      .Gain(0.5)
      .Into(out);
}

void HurtMonster(Buffer& out) {
  Voice(Wave::Square)
      .Duty(0.25)
      .Midi(74)
      .SlideToMidi(66, 0.07)
      .Gate(0.07)
      .Env(0.001, 0, 1, 0.04)
      .Gain(0.55)
      .Into(out);
  NoiseBurst(out, 0, 0.03, 0.03, 0.4, FilterKind::BandPass, 1500, 0, 191);
}

void KillMonster(Buffer& out) {
  Voice(Wave::Square)
      .Hz(900)
      .SlideTo(110, 0.25)
      .Vibrato(0.5, 30)
      .Gate(0.25)
      .Env(0.002, 0, 1, 0.08, 2)
      .Gain(0.45)
      .Into(out);
  // Gate and release add up to 0.25 s, the length of the square's dive, so puff and dive end close
  // together.
  NoiseBurst(out, 0, 0.15, 0.1, 0.45, FilterKind::LowPass, 3000, 300, 201);
  Ping(out, Wave::Triangle, 0.05, 96, 0.02, 0.12, 0.2);
  Ping(out, Wave::Triangle, 0.1, 100, 0.02, 0.12, 0.2);
}

void FishLeap(Buffer& out) {
  Voice(Wave::Noise)
      .Gate(0.15)
      .Env(0.01, 0, 1, 0.25, 2)
      .BandPass(800, 3000, 1.2, 0.2)
      .Seed(211)
      .Gain(1.0)
      .Into(out);
  Rng rng(212);
  for (int i = 0; i < 7; ++i) {
    const double hz = 600 + 800 * rng.Uniform();
    // The pitch is drawn in its own statement and the start time here, one draw each, which fixes
    // their order. Each bubble slides up by a factor of 1.6, about eight semitones, in 30 ms.
    Voice(Wave::Sine)
        .At(0.05 + 0.4 * rng.Uniform())
        .Hz(hz)
        .SlideTo(hz * 1.6, 0.03)
        .Gate(0.02)
        .Env(0.002, 0, 1, 0.02)
        .Gain(0.3)
        .Into(out);
  }
}

void SpiderDrop(Buffer& out) {
  Voice(Wave::Sine)
      .Hz(1600)
      .SlideTo(350, 0.35)
      .Gate(0.35)
      .Env(0.005, 0, 1, 0.05)
      .Tremolo(0.6, 22)
      .Gain(0.7)
      .Into(out);
  Voice(Wave::Square)
      .Duty(0.125)
      .Hz(1600)
      .SlideTo(350, 0.35)
      .Gate(0.35)
      .Env(0.005, 0, 1, 0.05)
      .LowPass(3000)
      .Gain(0.15)
      .Into(out);
}

// ---- bosses ----

void BossAlert(Buffer& out) {
  // Two stabs, at 0 and 0.6 s. The loop value also serves as the test for the second one, which
  // must start later than zero to get its own pitch and seed.
  for (double at : {0.0, 0.6}) {
    // Root, fifth and octave, raised by a semitone in the second stab. A stab rings for 0.45 +
    // 0.45 = 0.9 s, so the first still sounds for 0.3 s under the second and the two clash. The
    // siren keeps its pitch in both.
    for (int note : {36, 43, 48}) {
      Voice(Wave::Saw)
          .At(at)
          .Midi(note + (at > 0 ? 1 : 0))
          .Gate(0.45)
          .Env(0.01, 0.2, 0.7, 0.45)
          .LowPass(400, 1800, 1.5, 0.4)
          .Gain(0.35)
          .Into(out);
    }
    Voice(Wave::Square)
        .At(at)
        .Midi(72)
        .SlideToMidi(84, 0.45)
        .Vibrato(0.4, 9, 0.2)
        .Gate(0.5)
        .Env(0.05, 0, 1, 0.1)
        .Gain(0.25)
        .Into(out);
    Thump(out, at, 80, 35, 0.3, 1.0);
    // A separate seed for each stab keeps the second crash from being an exact copy of the first.
    NoiseBurst(out, at, 0.05, 0.7, 0.3, FilterKind::HighPass, 1500, 0, at > 0 ? 221 : 222);
  }
}

void BossDive(Buffer& out) {
  // The filter sweep of 0.7 s equals gate plus release, so the noise keeps falling until it is
  // silent. The 0.15 s attack makes it swell in like something approaching.
  Voice(Wave::Noise)
      .Gate(0.55)
      .Env(0.15, 0, 1, 0.15)
      .BandPass(2500, 500, 2.0, 0.7)
      .Seed(231)
      .Gain(1.0)
      .Into(out);
  Voice(Wave::Square)
      .Midi(84)
      .SlideToMidi(60, 0.6)
      .Vibrato(0.3, 12)
      .Gate(0.6)
      .Env(0.05, 0, 1, 0.1)
      .Gain(0.22)
      .Into(out);
}

// One blast, where size scales both loudness and duration. Size 1 holds 0.25 s and releases over
// 1.2 s; size 0.4 holds 0.1 s and releases over 0.48 s. The pitch slide keeps a fixed 0.3 s on top
// of its scaled part, so small blasts do not drop abruptly.
void Explosion(Buffer& out, double at, double size, std::uint64_t seed) {
  Voice(Wave::Noise)
      .At(at)
      .Hz(8000)
      .SlideTo(800, 0.4 * size + 0.3)
      .Gate(0.25 * size)
      .Env(0.002, 0, 1, 1.2 * size, 2)
      .LowPass(6000, 300, 0.9, 1.4 * size)
      .Seed(seed)
      .Gain(size)
      .Into(out);
  Thump(out, at, 70, 30, 0.8 * size, size);
}

void BossDead(Buffer& out) {
  Explosion(out, 0.0, 1.0, 241);
  Explosion(out, 0.35, 0.6, 242);
  Explosion(out, 0.7, 0.5, 243);
  Explosion(out, 1.1, 0.4, 244);
  // A C minor chord falling through two octaves. The last note starts at 0.9 s and ends at about
  // 1.1 s, just when the final aftershock hits.
  const int fall[] = {79, 75, 72, 67, 63, 60};
  for (int i = 0; i < 6; ++i) Ping(out, Wave::Square, 0.3 + 0.12 * i, fall[i], 0.1, 0.1, 0.25);
}

// Each row holds the effect's name, when it is played, what it sounds like, and the recipe that
// renders it. The descriptions quote pitches and times by hand, so a change to a recipe has to be
// carried over here. The vector is filled during static initialisation, so another source file's
// static initialiser must not rely on it.
const std::vector<SoundEffect> kEffects = {
    // Interface
    {"Button",
     "button presses: animated buttons, pause, quit, restart, next level, back to the check point, "
     "the music and sound toggles",
     "short bright click: a 12 ms square blip on G6 over a triangle G5 body and a tick of noise",
     Button},
    {"DialogOpen", "every dialog that opens with sound",
     "soft rising whoosh (sine 350 to 1000 Hz in 90 ms) ending in a tiny pop", DialogOpen},
    {"DialogClose", "every dialog that closes with sound",
     "the open whoosh turned round: falling from 900 to 300 Hz", DialogClose},
    {"GetItem", "reward dialogs opening (`EarnItemDialog`, `EarnItemsDialog`)",
     "ta-da: a pick-up note, a held C major chord with vibrato and a sparkle run", GetItem},
    {"LuckyWheel", "lucky wheel spin start",
     "8 s of pointer clicks, 72 of them, slowing exactly as the wheel's quadratic ease-out",
     LuckyWheel},
    {"WinStar1", "win dialog, first star (0.5 s)",
     "pop and chime on E5 with its octave and twelfth", WinStar1},
    {"WinStar2", "win dialog, second star (1.0 s)", "pop and chime on G5", WinStar2},
    {"WinStar3", "win dialog, third star (1.5 s)", "pop and chime on C6 with a sparkle run",
     WinStar3},
    {"CountingPoint", "level-complete panel, one tick per counted second (`countingSound` default)",
     "a 25 ms high blip, short enough to repeat every frame", CountingPoint},
    // Level flow
    {"ReachCheckPoint", "check point reached", "rising C major arpeggio to a held E6 with vibrato",
     ReachCheckPoint},
    {"TimeRemaining", "level timer reaches the alarm time (30 s left)",
     "hurry alarm: A5 and E5 alternating, six beeps in 0.9 s", TimeRemaining},
    {"GameFinish", "level won (`GameManager.GameFinish`)",
     "win jingle: run up C major, then the A-flat, B-flat, C cadence with a held chord",
     GameFinish},
    {"GameOver", "level lost (`GameManager.GameOver`), level timer run out",
     "lose jingle: a brassy sad trombone stepping down and sagging on its last note", GameOver},
    {"SpawnItem", "monster spawner (`AutoSpawn`) creates a monster",
     "rising bloop: square 180 to 720 Hz with a fast wobble and narrowing pulse", SpawnItem},
    // Pick-ups
    {"CollectCoin", "gold picked up", "two-note chime B5 then E6 with a ringing decay",
     CollectCoin},
    {"CollectLife", "booster or health picked up",
     "power-up: fast seven-note arpeggio from C5 to C7, the top note shimmering", CollectLife},
    {"CollectApple", "a `SoundKeys` name that no component plays yet; ready for fruit pick-ups",
     "crunchy bite: a rising pop, two bursts of crunch and a little chime", CollectApple},
    {"EatItem", "bullet pick-up", "reload: two clacks and a two-note confirmation", EatItem},
    {"ExchangeCoin", "HUD exchange flight: golds turned into a coin fly to the counter",
     "glittering ascending sparkle with a high metallic shimmer", ExchangeCoin},
    {"ShowShield", "shield booster switches on",
     "vwoom: a resonant saw sweeping open while it rises, with sparkles", ShowShield},
    // Blocks and springs
    {"DestroyNormalBlock", "block breaks without releasing an item",
     "brick break: a low thump, a crash of noise and crumbling debris", DestroyNormalBlock},
    {"DestroyAwardBlock", "block releases an item",
     "hollow bonk of the block followed by a three-note twinkle", DestroyAwardBlock},
    {"SpringBoing", "spring launch (`Spring.soundEffect`)",
     "boing: a triangle sliding up with a wide 16 Hz wobble, decaying", SpringBoing},
    // The player
    {"PlayerJump", "player's `jumpSound` (ground and air jumps)",
     "rising square blip, 260 to 640 Hz in 110 ms", PlayerJump},
    {"PlayerLand", "player's `landSound`", "soft thud: a falling sine and a puff of dull noise",
     PlayerLand},
    {"PlayerShoot", "player's `shootSound`", "pew: square diving from 1500 to 280 Hz, narrowing",
     PlayerShoot},
    {"PlayerHurt", "player's `hurtSound`", "ouch: a buzzing square falling with a fast warble",
     PlayerHurt},
    {"PlayerDead", "player's `deadSound`",
     "a held note that wobbles down two octaves, like a deflating balloon", PlayerDead},
    // Shots
    {"BulletHit", "player's bullet (`hitSound`) hits a monster, boss or block",
     "crunchy impact with a low thump", BulletHit},
    {"BulletMiss", "player's bullet (`missSound`) hits a wall or another shot",
     "small metallic tink with a puff", BulletMiss},
    {"EnemyShotHit", "enemy and boss shots (`hitSound`) hitting the player", "dull heavy thud",
     EnemyShotHit},
    {"EnemyShotMiss", "enemy and boss shots (`missSound`) hitting the ground",
     "stone knock and crumble", EnemyShotMiss},
    {"ShootEnemy", "fire ball and fire creature shot or touched (played at 0.5)",
     "pop-thwack: a square dive, a noise splash and a thump", ShootEnemy},
    // Monsters
    {"StompMonster", "walking monsters' `hurtByJumpOnHeadSound` (stomped)",
     "squash: a square falling fast with a squelch of noise", StompMonster},
    {"StompShell", "snail's `hurtByJumpOnHeadSound` (into its shell)", "two hard clacks of a shell",
     StompShell},
    {"HurtMonster", "monsters' `hurtSound` (hit but alive)", "short falling bonk", HurtMonster},
    {"KillMonster", "monsters' `deadSound` (fish default, spider, walking kinds, leaping fish)",
     "defeat: a buzzing square diving from 900 to 110 Hz, a puff and two sparkles", KillMonster},
    {"FishLeap", "leaping fish `attackSound`", "splash of swept noise with bubbles", FishLeap},
    {"SpiderDrop", "spider drop zone `detectSound`",
     "a thread zipping down: a trembling sine whistle falling", SpiderDrop},
    // Bosses
    {"BossAlert", "boss arena zone `detectPlayerSound` (the fight starts)",
     "two ominous brass stabs a semitone apart with sirens, booms and crashes", BossAlert},
    {"BossDive", "sky boss `attackSound` (a dive)",
     "whoosh of falling band-passed noise with a dive tone", BossDive},
    {"BossDead", "bosses' `deadSound`",
     "a big explosion with three aftershocks and a falling minor arpeggio", BossDead},
};

}  // namespace

// Returns a reference to the one shared table, in the order written above; it stays valid for the
// rest of the program.
const std::vector<SoundEffect>& SoundEffects() {
  return kEffects;
}

// Turns a table row into a finished sound. The order matters: trimming comes first so that the
// closing fade lands on the new end, and the peak is measured last so that the fades cannot move
// it after scaling.
Buffer RenderEffect(const SoundEffect& effect) {
  Buffer out(1);
  effect.render(out);
  TrimTail(out, -60.0, 0.005);
  FadeEdges(out, 0.0005, 0.005);
  const double peak = out.Peak();
  // A silent buffer has a peak of zero and is left as it is, which avoids a division by zero.
  // Otherwise, a peak of 1.4 for example gives a factor of 0.708 / 1.4, about 0.506.
  if (peak > 0.0) out.Scale(DbToGain(kEffectPeakDb) / peak);
  return out;
}

}  // namespace audio
