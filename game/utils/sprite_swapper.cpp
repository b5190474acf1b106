/*
 * Shows one of two sprites on the Image that sits on the same object, and tells which one is up by
 * comparing the image's current sprite with enabledSprite, so no separate on/off flag exists that
 * could disagree with the picture. SetEnabled and SwapSprite both end in Show, where the image is
 * written. In registered data the two sprites are strings, turned into sprites through the render
 * module when a property is set.
 */
#include "game/utils/sprite_swapper.hpp"

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/image.hpp"

namespace game {

namespace {
// Sprites are named by reference ("Art/Ui#ui/btn_music_on") in data.
std::string SpriteName(const std::shared_ptr<engine::Sprite>& s) {
  return s ? s->path : std::string();
}
std::shared_ptr<engine::Sprite> FindSprite(engine::Component& c, const std::string& reference) {
  // An empty reference clears the field without a lookup.
  if (reference.empty()) return nullptr;
  return c.engine().ModuleOrCreate<engine::RenderModule>().sprites().Find(reference);
}
}  // namespace

void SpriteSwapper::Awake() {
  image = GetComponent<engine::Image>();
}

void SpriteSwapper::Show(const std::shared_ptr<engine::Sprite>& sprite, bool needResize) {
  // An empty handle, as before Awake has run, is looked up once more; with no Image on the object
  // the call changes nothing.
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
  // An image that shows neither sprite counts as off, so the first swap turns it on.
  Show(IsShowingEnabled() ? disabledSprite : enabledSprite, needResize);
}

bool SpriteSwapper::IsShowingEnabled() const {
  const engine::Image* target = image.Get();
  // Without the middle test, an image with no sprite would count as on whenever enabledSprite is
  // null too.
  return target && target->sprite && target->sprite == enabledSprite;
}

void SpriteSwapper::RegisterType(engine::TypeRegistry& types) {
  types.Register<SpriteSwapper>("SpriteSwapper")
      .Property<std::string>(
          "enabledSprite", [](const SpriteSwapper& s) { return SpriteName(s.enabledSprite); },
          [](SpriteSwapper& s, std::string v) { s.enabledSprite = FindSprite(s, v); })
      .Property<std::string>(
          "disabledSprite", [](const SpriteSwapper& s) { return SpriteName(s.disabledSprite); },
          [](SpriteSwapper& s, std::string v) { s.disabledSprite = FindSprite(s, v); })
      .Property<bool>("isShowingEnabled",
                      [](const SpriteSwapper& s) { return s.IsShowingEnabled(); })
      .Op("SetEnabled", &SpriteSwapper::SetEnabled)
      .Op("SwapSprite", &SpriteSwapper::SwapSprite);
}

}  // namespace game
