#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace game {

// How health is counted: in hits taken, or as an amount lowered by damage.
enum class HealthType {
  HitToKill = 0,
  HealthAmount = 1,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::HealthType> {
  static constexpr std::array<std::pair<std::string_view, game::HealthType>, 2> members{
      {{"HitToKill", game::HealthType::HitToKill},
       {"HealthAmount", game::HealthType::HealthAmount}}};
};
