#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace game {

// What a block does once its hits are used up: breaks, or stays as a used block.
enum class BlockTyle {
  Destroyable = 0,
  Undestroyable = 1,
};

}  // namespace game

template <>
struct engine::EnumTraits<game::BlockTyle> {
  static constexpr std::array<std::pair<std::string_view, game::BlockTyle>, 2> members{
      {{"Destroyable", game::BlockTyle::Destroyable},
       {"Undestroyable", game::BlockTyle::Undestroyable}}};
};
