#pragma once

#include <cstdint>

namespace engine {

// One input happening, as the platform reports it or the driver and replays inject it. Pointer
// positions are screen pixels with the origin at the top left (SDL's and the driver's way).
struct InputEvent {
  enum class Kind : std::uint8_t { Key, Pointer, GamepadButton, GamepadAxis };
  enum class Phase : std::uint8_t { Down, Move, Up };

  Kind kind = Kind::Key;
  Phase phase = Phase::Down;  // Key and GamepadButton: Down or Up
  int code = 0;               // Key: SDL scancode; GamepadButton / GamepadAxis: SDL's number
  int pointerId = 0;          // Pointer: touches from 0, the mouse -1
  int button = 0;             // Pointer: 0 primary, 1 secondary, 2 middle
  int gamepad = 0;            // Gamepad: the controller's instance id
  float x = 0, y = 0;         // Pointer position
  float value = 0;            // GamepadAxis: -1..1

  bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
