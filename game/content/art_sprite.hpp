#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Animator;
class RenderModule;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

// Shows a sprite of the art on the SpriteRenderer of its object: the current frame of
// `animator` when one is set, else the fixed `sprite` ("Art/Items#castle/idle"). Sprites are
// looked up by reference only while drawing is on (the engine has a render module), so a
// headless run spends nothing on pictures. `replaceFrom` / `replaceWith` swap a part of every
// frame reference: a second look that follows the same animator ("gold/idle" read as
// "gold_double/idle").
class ArtSprite : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  std::string sprite;
  engine::Handle<engine::Animator> animator;
  std::string replaceFrom;
  std::string replaceWith;

  // Changes the fixed sprite (shown from the next frame).
  void SetSprite(std::string reference);

  void Start() override;
  void LateUpdate() override;

 private:
  void Show(std::string_view reference);

  engine::Handle<engine::SpriteRenderer> renderer_;
  engine::RenderModule* render_ = nullptr;
  std::string shown_;
  std::string swapped_;
};

}  // namespace game
