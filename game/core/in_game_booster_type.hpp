/*
 * Defines the in-level booster buttons and the table of their names.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace game {

// The booster buttons shown inside a level.
enum class InGameBoosterType {
  // Sits below zero, so the real kinds run from 0 to 4 without a gap.
  None = -1,
  HealthPack = 0,
  BulletPack = 1,
  Magnetic = 2,
  RunShoes = 3,
  Shield = 4,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::InGameBoosterType> {
  // Lists None too, so the size is one more than the number of real kinds.
  static constexpr std::array<std::pair<std::string_view, game::InGameBoosterType>, 6> members{
      {{"None", game::InGameBoosterType::None},
       {"HealthPack", game::InGameBoosterType::HealthPack},
       {"BulletPack", game::InGameBoosterType::BulletPack},
       {"Magnetic", game::InGameBoosterType::Magnetic},
       {"RunShoes", game::InGameBoosterType::RunShoes},
       {"Shield", game::InGameBoosterType::Shield}}};
};
