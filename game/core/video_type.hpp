/*
 * Fixes the reasons for watching a rewarded video as integers and pairs each one with its text
 * name for engine::EnumTraits.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace game {

// Why a rewarded video was watched; the member name labels the video analytics event.
enum class VideoType {
  None = 0,
  Revive = 1,
  AddLives = 2,
  AddCoins = 3,
  StartGameAddBooster = 4,
  InGameAddBooster = 5,
  SpineLuckyWheel = 6,
  ClaimDailyDiamonds = 7,
  DoubleClaimDailyBonus = 8,
};

}  // namespace game

// The specialization sits outside namespace game because a template can only be specialized in a
// namespace that encloses it.
template <>
struct engine::EnumTraits<game::VideoType> {
  // A new reason needs an enum member, a pair here and a larger size; a missing pair would leave
  // an empty name mapped to None.
  static constexpr std::array<std::pair<std::string_view, game::VideoType>, 9> members{
      {{"None", game::VideoType::None},
       {"Revive", game::VideoType::Revive},
       {"AddLives", game::VideoType::AddLives},
       {"AddCoins", game::VideoType::AddCoins},
       {"StartGameAddBooster", game::VideoType::StartGameAddBooster},
       {"InGameAddBooster", game::VideoType::InGameAddBooster},
       {"SpineLuckyWheel", game::VideoType::SpineLuckyWheel},
       {"ClaimDailyDiamonds", game::VideoType::ClaimDailyDiamonds},
       {"DoubleClaimDailyBonus", game::VideoType::DoubleClaimDailyBonus}}};
};
