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
//   Submit Enter (either); button A            (a dialog's main button)
//   Cancel Escape, the Android back key; button B   (a dialog's back or close button)
//   Up     Up arrow, W; d-pad up, left stick up      (moving the focus between buttons)
// A key or button may mean more than one action; the screen on show picks the one it reads.
enum class InputAction { Left = 0, Right, Down, Jump, Fire, Pause, Back, Submit, Cancel, Up };
inline constexpr int kInputActionCount = 10;

// What the player last played with: the on-screen controls step aside for keys and gamepads.
enum class InputDevice { None = 0, Pointer, Keys, Gamepad };

template <>
struct EnumTraits<InputAction> {
  static constexpr std::array<std::pair<std::string_view, InputAction>, kInputActionCount> members{{
      {"Left", InputAction::Left},
      {"Right", InputAction::Right},
      {"Down", InputAction::Down},
      {"Jump", InputAction::Jump},
      {"Fire", InputAction::Fire},
      {"Pause", InputAction::Pause},
      {"Back", InputAction::Back},
      {"Submit", InputAction::Submit},
      {"Cancel", InputAction::Cancel},
      {"Up", InputAction::Up},
  }};
};

}  // namespace engine

namespace engine {
template <>
struct EnumTraits<InputDevice> {
  static constexpr std::array<std::pair<std::string_view, InputDevice>, 4> members{{
      {"None", InputDevice::None},
      {"Pointer", InputDevice::Pointer},
      {"Keys", InputDevice::Keys},
      {"Gamepad", InputDevice::Gamepad},
  }};
};
}  // namespace engine
