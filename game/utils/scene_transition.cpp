#include "game/utils/scene_transition.hpp"

#include "engine/core/engine.hpp"
#include "game/utils/transition.hpp"

namespace game {

void SceneTransition::PerformTransition() {
  Transition::LoadLevel(engine(), scene, duration, color);
}

}  // namespace game
