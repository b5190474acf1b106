#include "game/flow/sound_fx.hpp"

#include "engine/core/engine.hpp"
#include "game/flow/named_components.hpp"

namespace game {

void PlaySoundFx(engine::Engine& engine, const std::string& name, float volume) {
  if (name.empty()) return;
  NamedComponents::Call(engine, "SoundsManager", "PlaySoundFx", {name, volume});
}

}  // namespace game
