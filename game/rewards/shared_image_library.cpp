/*
 * Ties each reward kind to the sprite field that holds its icon. Waking fills the empty fields
 * with art from the sprite library, and later lookups read those same fields. Both go through
 * Slot, so filling and reading cannot disagree about which field belongs to a kind. An icon asked
 * for before Awake has run is null unless its field was already set.
 */
#include "game/rewards/shared_image_library.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sprite.hpp"

namespace game {

namespace {

// Each kind listed here needs its own case in Slot, because Awake dereferences the result without
// testing it for null.
constexpr BoosterType kKindsWithIcons[] = {
    BoosterType::Lives,    BoosterType::Coin,     BoosterType::Gold,       BoosterType::Bullet,
    BoosterType::Magnetic, BoosterType::RunShoes, BoosterType::BulletPack, BoosterType::HealthPack,
    BoosterType::Shield,   BoosterType::Health,
};

}  // namespace

// Library is deduced as const from GetBoosterIcon and as non-const from Awake, so one switch gives
// either a read-only or a writable pointer.
template <class Library>
auto* SharedImageLibrary::Slot(Library& library, BoosterType boosterType) {
  switch (boosterType) {
    case BoosterType::Lives:
      return &library.LifeSprie;
    case BoosterType::Coin:
      return &library.CoinSprite;
    case BoosterType::Gold:
      return &library.GoldSprite;
    case BoosterType::Bullet:
      return &library.BulletSprite;
    case BoosterType::Magnetic:
      return &library.MagnetSprite;
    case BoosterType::RunShoes:
      return &library.RunShoesSprite;
    case BoosterType::BulletPack:
      return &library.BulletPackSprite;
    case BoosterType::HealthPack:
      return &library.HealthPackSprite;
    case BoosterType::Shield:
      return &library.ShieldSprite;
    case BoosterType::Health:
      return &library.HealthSprite;
    default:
      // The cast gives null the same pointer type as the other returns; a plain nullptr would
      // break the deduction of the return type.
      return static_cast<decltype(&library.LifeSprie)>(nullptr);
  }
}

std::shared_ptr<engine::Sprite> SharedImageLibrary::GetBoosterIcon(BoosterType boosterType) const {
  const auto* slot = Slot(*this, boosterType);
  return slot ? *slot : nullptr;
}

float SharedImageLibrary::GetBoosterIconScale(BoosterType boosterType) {
  if (boosterType == BoosterType::Bullet) return kBulletIconScale;
  if (boosterType == BoosterType::Health) return kHealthIconScale;
  return 1;
}

void SharedImageLibrary::Awake() {
  auto& sprites = engine().ModuleOrCreate<engine::RenderModule>().sprites();
  for (BoosterType kind : kKindsWithIcons) {
    std::shared_ptr<engine::Sprite>& slot = *Slot(*this, kind);
    // A sprite that is already set is kept. The reference ends in the text EnumName gives for the
    // kind, so the art's names must match it.
    if (!slot) slot = sprites.Find(kIconArt + std::string(engine::EnumName(kind)));
  }
}

void SharedImageLibrary::RegisterType(engine::TypeRegistry& types) {
  types.Register<SharedImageLibrary>("SharedImageLibrary");
}

}  // namespace game
