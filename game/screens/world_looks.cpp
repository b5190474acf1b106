/*
 * Holds the constant table of world looks and builds the resource paths for backgrounds and cards.
 * Of and All hand out views into that table, which lasts as long as the program, so callers may
 * keep them. The path builders just join strings and do not check that the art exists.
 */
#include "game/screens/world_looks.hpp"

#include <array>

namespace game {

namespace {

// Dark water in the pits of the outdoor worlds; the keep's pits glow with embers.
constexpr engine::Color kWaterDepth{0.06f, 0.1f, 0.2f, 1};
constexpr engine::Color kWaterSurface{0.22f, 0.4f, 0.62f, 1};
constexpr engine::Color kEmberDepth{0.2f, 0.04f, 0.02f, 1};
constexpr engine::Color kEmberSurface{0.9f, 0.38f, 0.1f, 1};

// The rows stand in world order, which All passes on, and the first row doubles as the fallback of
// Of. Adding a world means raising the array size and kMoreToComeCard together, or its card would
// still show as "more to come".
constexpr std::array<WorldLooks::Look, 5> kLooks{{
    {1, "Bramble Meadow", "World1", "Boss1", "Art/Tiles/World1.tsj", kWaterDepth, kWaterSurface},
    {2, "Sunbaked Canyon", "World2", "Boss2", "Art/Tiles/World2.tsj", kWaterDepth, kWaterSurface},
    {3, "Frostcap Peaks", "World3", "Boss3", "Art/Tiles/World3.tsj", kWaterDepth, kWaterSurface},
    {4, "Glowshroom Hollow", "World4", "Boss4", "Art/Tiles/World4.tsj", kWaterDepth, kWaterSurface},
    {5, "Cinder Keep", "World5", "Boss5", "Art/Tiles/World5.tsj", kEmberDepth, kEmberSurface},
}};

// The world card that tells of worlds still to come.
constexpr int kMoreToComeCard = 6;

}  // namespace

const WorldLooks::Look& WorldLooks::Of(int world) {
  // Matches the world field, not the row's position, so world 0 or 9 ends at the fallback instead
  // of indexing outside the table.
  for (const Look& look : kLooks)
    if (look.world == world) return look;
  return kLooks.front();
}

std::span<const WorldLooks::Look> WorldLooks::All() {
  return kLooks;
}

std::string WorldLooks::Layer(std::string_view background, std::string_view layer) {
  std::string picture(background);
  picture += layer;
  return "Art/Backgrounds/" + picture;
}

std::string WorldLooks::LayerSprite(std::string_view background, std::string_view layer) {
  std::string picture(background);
  picture += layer;
  return "Art/Backgrounds/" + picture + "#" + picture;
}

std::string WorldLooks::CardSprite(int card) {
  // Cards 1 to 5 keep their number; 0 and negative numbers become 6, just as 9 does.
  const int shown = card >= 1 && card < kMoreToComeCard ? card : kMoreToComeCard;
  return "Art/UiMenu#ui_menu/world_card_" + std::to_string(shown);
}

}  // namespace game
