/*
 * Fixes the tutorial kinds as integers and pairs each one with its text name for
 * engine::EnumTraits.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace game {

// The tutorial kinds: what a tutorial trigger shows and which guide page opens.
enum class UserGuideType {
  Jump = 0,
  Attack = 1,
  Monster = 2,
  Platform = 3,
  Trap = 4,
  DoubleJump = 5,
  None = 6,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::UserGuideType> {
  // Keep the size in step with the enum: too many pairs fail to compile, too few leave an entry
  // with an empty name and value 0, Jump.
  static constexpr std::array<std::pair<std::string_view, game::UserGuideType>, 7> members{
      {{"Jump", game::UserGuideType::Jump},
       {"Attack", game::UserGuideType::Attack},
       {"Monster", game::UserGuideType::Monster},
       {"Platform", game::UserGuideType::Platform},
       {"Trap", game::UserGuideType::Trap},
       {"DoubleJump", game::UserGuideType::DoubleJump},
       {"None", game::UserGuideType::None}}};
};
