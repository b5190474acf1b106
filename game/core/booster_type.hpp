#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace game {

// What a reward, a shop item or a stock counter holds. The member names double as the
// stored text of catalogue kinds and of the stock keys "number_boosters_" + name. A Lives amount
// is seconds of unlimited lives.
enum class BoosterType {
  Lives = 0,
  Coin = 1,
  Gold = 2,
  Bullet = 3,
  Magnetic = 4,
  RunShoes = 5,
  BulletPack = 6,
  HealthPack = 7,
  Shield = 8,
  Health = 9,
  DoubleCoins = 10,
  DoubleShield = 11,
  None = 12,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::BoosterType> {
  static constexpr std::array<std::pair<std::string_view, game::BoosterType>, 13> members{
      {{"Lives", game::BoosterType::Lives},
       {"Coin", game::BoosterType::Coin},
       {"Gold", game::BoosterType::Gold},
       {"Bullet", game::BoosterType::Bullet},
       {"Magnetic", game::BoosterType::Magnetic},
       {"RunShoes", game::BoosterType::RunShoes},
       {"BulletPack", game::BoosterType::BulletPack},
       {"HealthPack", game::BoosterType::HealthPack},
       {"Shield", game::BoosterType::Shield},
       {"Health", game::BoosterType::Health},
       {"DoubleCoins", game::BoosterType::DoubleCoins},
       {"DoubleShield", game::BoosterType::DoubleShield},
       {"None", game::BoosterType::None}}};
};
