#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace game {

// Where an interstitial ad was shown; the member name labels its analytics event.
enum class InterstitialType {
  None = 0,
  Win = 1,
  Lost = 2,
  ExitGame = 3,
  House = 4,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::InterstitialType> {
  static constexpr std::array<std::pair<std::string_view, game::InterstitialType>, 5> members{
      {{"None", game::InterstitialType::None},
       {"Win", game::InterstitialType::Win},
       {"Lost", game::InterstitialType::Lost},
       {"ExitGame", game::InterstitialType::ExitGame},
       {"House", game::InterstitialType::House}}};
};
