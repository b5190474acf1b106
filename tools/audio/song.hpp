// Bramblix sound tools: chiptune songs written as text and rendered as seamless loops.
//
// A song file (tools/audio/songs/*.song) names its tempo, its instruments ("patch" and
// "kit" lines), its sections and the order in which they play. Inside a section, "chords"
// give the harmony; "notes" lines write melodies; "bass", "arp" and "pad" lines derive parts
// from the chords; "drum" lines give kit patterns. The whole song is one loop: what rings past
// its end is folded back onto its start, so the last sample leads straight into the first.
// The format is described in docs/sound-catalogue.md.
#pragma once

#include <string>

#include "synth.hpp"

namespace audio {

struct SongInfo {
  std::string name;
  double tempo = 120.0;
  int bars = 0;
  double seconds = 0.0;
  std::size_t frames = 0;
};

// Parses and renders a song file into a stereo loop (not yet loudness-normalised).
// Throws std::runtime_error with "file:line: reason" on a mistake in the file.
Buffer RenderSong(const std::string& path, SongInfo* info);

}  // namespace audio
