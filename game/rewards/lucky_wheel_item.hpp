#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/booster_type.hpp"

namespace engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// One of the lucky wheel's ten segments: the icon of its reward and the amount.
class LuckyWheelItem : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Boosters are drawn larger than coins and hearts.
  static constexpr float kBoosterIconScale = 0.6f;

  // Editor values.
  engine::Handle<engine::Image> iconImage;
  engine::Handle<engine::Text> amonutText;
  std::shared_ptr<engine::Sprite> lifeIconSprie;
  std::shared_ptr<engine::Sprite> coinIconSprite;
  std::shared_ptr<engine::Sprite> goldIconSprite;
  std::shared_ptr<engine::Sprite> magnetIconSprite;
  std::shared_ptr<engine::Sprite> runShoesIconSprite;
  std::shared_ptr<engine::Sprite> bulletPackSprite;
  std::shared_ptr<engine::Sprite> healthPackSprite;
  std::shared_ptr<engine::Sprite> shieldIconSprite;

  // Shows segment `index` (1 to 10) of the wheel's table.
  void UpdateItem(int index);
  std::shared_ptr<engine::Sprite> GetBoosterIcon(BoosterType boosterType) const;
};

}  // namespace game
