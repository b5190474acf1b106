/*
 * Passes the scene, duration and colour set on the component to Transition::LoadLevel, and
 * registers that call as an operation so that it can be reached by name too.
 */
#include "game/utils/scene_transition.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/utils/transition.hpp"

namespace game {

void SceneTransition::PerformTransition() {
  Transition::LoadLevel(engine(), scene, duration, color);
}

void SceneTransition::RegisterType(engine::TypeRegistry& types) {
  types.Register<SceneTransition>("SceneTransition")
      .Field("scene", &SceneTransition::scene)
      .Field("duration", &SceneTransition::duration)
      .Field("color", &SceneTransition::color)
      .Op("PerformTransition", &SceneTransition::PerformTransition);
}

}  // namespace game
