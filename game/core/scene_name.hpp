#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace game {

// The scenes the game moves between; member names are the scene names. (The relay scene
// "Loading" is not one of them.)
enum class SceneName {
  Home = 0,
  Level = 1,
  Game = 2,
  None = 3,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::SceneName> {
  static constexpr std::array<std::pair<std::string_view, game::SceneName>, 4> members{
      {{"Home", game::SceneName::Home},
       {"Level", game::SceneName::Level},
       {"Game", game::SceneName::Game},
       {"None", game::SceneName::None}}};
};
