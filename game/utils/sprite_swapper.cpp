#include "game/utils/sprite_swapper.hpp"

#include "engine/ui/image.hpp"

namespace game {

void SpriteSwapper::Awake() {
  image = GetComponent<engine::Image>();
}

void SpriteSwapper::Show(const std::shared_ptr<engine::Sprite>& sprite, bool needResize) {
  engine::Image* target = image.Get();
  if (!target) {
    image = GetComponent<engine::Image>();
    target = image.Get();
    if (!target) return;
  }
  target->sprite = sprite;
  if (needResize) target->SetNativeSize();
}

void SpriteSwapper::SetEnabled(bool spriteEnabled, bool needResize) {
  Show(spriteEnabled ? enabledSprite : disabledSprite, needResize);
}

void SpriteSwapper::SwapSprite(bool needResize) {
  Show(IsShowingEnabled() ? disabledSprite : enabledSprite, needResize);
}

bool SpriteSwapper::IsShowingEnabled() const {
  const engine::Image* target = image.Get();
  return target && target->sprite && target->sprite == enabledSprite;
}

}  // namespace game
