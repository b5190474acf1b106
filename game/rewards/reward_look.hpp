#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/booster_type.hpp"

namespace game::reward_look {

// The icon of a reward kind, from an owner with one sprite field per kind (the calendar's day
// cells, the wheel's segments): Lives, Coin, Gold, Magnetic, RunShoes, BulletPack, HealthPack,
// Shield; any other kind has none.
template <class T>
std::shared_ptr<engine::Sprite> BoosterIcon(const T& owner, BoosterType kind) {
  switch (kind) {
    case BoosterType::Lives:
      return owner.lifeIconSprie;
    case BoosterType::Coin:
      return owner.coinIconSprite;
    case BoosterType::Gold:
      return owner.goldIconSprite;
    case BoosterType::Magnetic:
      return owner.magnetIconSprite;
    case BoosterType::RunShoes:
      return owner.runShoesIconSprite;
    case BoosterType::BulletPack:
      return owner.bulletPackSprite;
    case BoosterType::HealthPack:
      return owner.healthPackSprite;
    case BoosterType::Shield:
      return owner.shieldIconSprite;
    default:
      return nullptr;
  }
}

// Seconds of unlimited lives as hours in shortest decimal form: 1800 "0.5", 3600 "1",
// 5400 "1.5".
inline std::string Hours(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds / 3600.0);
  return text;
}

inline void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace game::reward_look
