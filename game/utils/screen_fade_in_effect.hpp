#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class Texture;
class TypeRegistry;
}  // namespace engine

namespace game {

inline constexpr const char* kScreenFadeInEffectPath = "Prefabs/Effects/ScreenFadeInEffect";

// A full-screen flash that fades away: drawn over everything as `whiteTexture` tinted with a
// colour going from `color` to fully transparent over `time` seconds, after which the object
// destroys itself. Made by the game manager from "Prefabs/Effects/ScreenFadeInEffect" when the
// player comes back at a check point.
class ScreenFadeInEffect : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  // Editor values.
  std::shared_ptr<const engine::Texture> whiteTexture;  // plain white when none is given
  engine::Color color = engine::Color::Black();
  float time = 1;  // seconds

  // Run time.
  float currentTime = 0;
  engine::Color colorLerp{};

  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

}  // namespace game
