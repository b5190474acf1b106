#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

// A scene change behind a colour fade: the screen fades to `fadeColor` over half of `duration`,
// the scene `level` is loaded while the screen is fully covered, and the colour fades away over
// the other half. The fade lives on its own canvas ("TransitionCanvas", drawn over the
// interface, sorting order 2) kept across the load and removed the frame after the fade ends.
class Transition : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr int kSortingOrder = 2;

  // The fade canvas of the latest change.
  static engine::Handle<engine::GameObject> canvasObject;
  // The image that covers the screen.
  engine::Handle<engine::GameObject> m_overlay;

  // Starts a change to the scene `level`; the answer is the change's "Transition" object.
  static engine::GameObject& LoadLevel(engine::Engine& engine, const std::string& level,
                                       float duration, engine::Color fadeColor);

  // The fade's colour cover, 0 (clear) to 1 (covering); -1 before the cover exists.
  float overlayAlpha() const;

  void Awake() override;

 private:
  engine::Routine Fade(std::string level, float duration, engine::Color fadeColor);

  // This change's own canvas: another change started meanwhile does not take it away.
  engine::Handle<engine::GameObject> canvas_;
};

}  // namespace game
