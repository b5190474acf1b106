#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
struct Sprite;
class TypeRegistry;
}  // namespace engine

namespace game {

// A two-picture toggle on an image (the settings' switches, the health hearts): one picture
// when on, the other when off.
class SpriteSwapper : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  std::shared_ptr<engine::Sprite> enabledSprite;
  std::shared_ptr<engine::Sprite> disabledSprite;

  // Shows the "on" picture when `spriteEnabled`, else the "off" one; with `needResize` the
  // image then takes the picture's native size.
  void SetEnabled(bool spriteEnabled, bool needResize);
  // Shows the other picture than the one shown now (the "on" one unless it shows that).
  void SwapSprite(bool needResize);
  // True while the image shows the "on" picture.
  bool IsShowingEnabled() const;

  void Awake() override;

 private:
  void Show(const std::shared_ptr<engine::Sprite>& sprite, bool needResize);

  engine::Handle<engine::Image> image;  // the image on the same object
};

}  // namespace game
