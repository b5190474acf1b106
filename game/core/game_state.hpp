/*
 * Defines the run's states and the name table that ties each one to its text.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace game {

// Where the run stands. None is never entered.
enum class GameState {
  Home = 0,
  Level = 1,
  Playing = 2,
  Dead = 3,
  Finish = 4,
  None = 5,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::GameState> {
  // The size is written out: a new state needs its own entry here and a larger count.
  static constexpr std::array<std::pair<std::string_view, game::GameState>, 6> members{
      {{"Home", game::GameState::Home},
       {"Level", game::GameState::Level},
       {"Playing", game::GameState::Playing},
       {"Dead", game::GameState::Dead},
       {"Finish", game::GameState::Finish},
       {"None", game::GameState::None}}};
};
