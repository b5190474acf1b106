#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace game {

// What each world looks like: its name, the art its levels are dressed in and the art of the
// level map's card and level page. A world's terrain tileset keeps the one tile layout all
// worlds share, so a level moves to another world's look by naming that world's tileset.
// Worlds outside 1 to 5 look like world 1.
class WorldLooks {
 public:
  struct Look {
    int world;
    std::string_view name;            // shown on its card and its level page
    std::string_view background;      // "World2": "Art/Backgrounds/World2Sky", ...Far, ...
    std::string_view bossBackground;  // "Boss2": the arena of its boss levels
    std::string_view tileset;         // the terrain its levels name, under the resource root
    engine::Color pitDepth;           // what fills its pits: deep down, and the line on top
    engine::Color pitSurface;
  };

  // The look of `world` (world 1's for a world that has none).
  static const Look& Of(int world);
  // Every world with a look of its own, in order.
  static std::span<const Look> All();

  // The picture of a background layer ("Sky", "Far", ...) of `look`: "Art/Backgrounds/World2Sky".
  static std::string Layer(std::string_view background, std::string_view layer);
  // The same as a sprite reference: "Art/Backgrounds/World2Sky#World2Sky".
  static std::string LayerSprite(std::string_view background, std::string_view layer);
  // The world card of the level map's world page: "Art/UiMenu#ui_menu/world_card_2". Card 6
  // and beyond show the "more to come" card.
  static std::string CardSprite(int card);
};

}  // namespace game
