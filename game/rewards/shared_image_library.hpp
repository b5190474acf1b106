#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "game/core/booster_type.hpp"

namespace engine {
struct Sprite;
class TypeRegistry;
}  // namespace engine

namespace game {

// The icon of every reward kind, for the shop and reward dialogs (one on the game manager's
// object, reached as GameManager::sharedImageLibrary). A sprite left unset when it wakes takes
// the kind's booster icon of the interface art ("Art/Ui#ui/booster_" + kind).
class SharedImageLibrary : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Where the icons come from when they are not given.
  static constexpr const char* kIconArt = "Art/Ui#ui/booster_";
  // Bullets are drawn small and hearts large in their art; these even them out in a row.
  static constexpr float kBulletIconScale = 1.1f;
  static constexpr float kHealthIconScale = 0.7f;

  std::shared_ptr<engine::Sprite> LifeSprie;
  std::shared_ptr<engine::Sprite> CoinSprite;
  std::shared_ptr<engine::Sprite> GoldSprite;
  std::shared_ptr<engine::Sprite> BulletSprite;
  std::shared_ptr<engine::Sprite> MagnetSprite;
  std::shared_ptr<engine::Sprite> RunShoesSprite;
  std::shared_ptr<engine::Sprite> BulletPackSprite;
  std::shared_ptr<engine::Sprite> HealthPackSprite;
  std::shared_ptr<engine::Sprite> ShieldSprite;
  std::shared_ptr<engine::Sprite> HealthSprite;

  // The kind's icon; none for DoubleCoins, DoubleShield and None.
  std::shared_ptr<engine::Sprite> GetBoosterIcon(BoosterType boosterType) const;
  static float GetBoosterIconScale(BoosterType boosterType);

  void Awake() override;

 private:
  // The field that holds `boosterType`'s icon, or null (for the library and its const view).
  template <class Library>
  static auto* Slot(Library& library, BoosterType boosterType);
};

}  // namespace game
