// Bramblix sound tools: the catalogue of sound effects.
//
// Each effect is a recipe of tones rendered to one mono buffer. `name` is the sound name the
// game plays (a `SoundKeys` name, a default named by a component, or the clip name the level
// and character templates use); it is also the file name under assets/Audio.
#pragma once

#include <string>
#include <vector>

#include "synth.hpp"

namespace audio {

struct SoundEffect {
  const char* name;
  const char* usedBy;       // who plays it, for the catalogue
  const char* description;  // what it sounds like
  void (*render)(Buffer& out);
};

const std::vector<SoundEffect>& SoundEffects();

// Renders one effect, trimmed and brought to the common peak level (-3 dBFS).
Buffer RenderEffect(const SoundEffect& effect);

}  // namespace audio
