#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace engine {

// What a key or a gamepad control means to the game.
//   Left   A, Left arrow; d-pad left, left stick left
//   Right  D, Right arrow; d-pad right, left stick right
//   Down   S, Down arrow; d-pad down, left stick down
//   Jump   Space, Up arrow, W; button A
//   Fire   F; buttons X and B
//   Pause  P; Start
//   Back   Escape, the Android back key; Back (Select)
enum class InputAction { Left = 0, Right, Down, Jump, Fire, Pause, Back };
inline constexpr int kInputActionCount = 7;

template <>
struct EnumTraits<InputAction> {
  static constexpr std::array<std::pair<std::string_view, InputAction>, 7> members{{
      {"Left", InputAction::Left},
      {"Right", InputAction::Right},
      {"Down", InputAction::Down},
      {"Jump", InputAction::Jump},
      {"Fire", InputAction::Fire},
      {"Pause", InputAction::Pause},
      {"Back", InputAction::Back},
  }};
};

}  // namespace engine
