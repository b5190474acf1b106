/*
 * Checks the table that gives each world its name, backgrounds, boss arena, tileset and menu card,
 * first against expected values and then against the art on disk. The first two tests fix the
 * lookups and what they return for numbers outside the five worlds. The last walks the same table
 * and opens the atlas files it leads to, so a renamed or missing picture fails here.
 */
#include "game/screens/world_looks.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// The macro has to expand to a string literal, since the two pieces are joined at compile time.
const fs::path kAssets = BRAMBLIX_SOURCE_DIR "/assets";

// Numbers on both sides of the range are tried: 0, -2 and 6 all give world one's look.
TEST(WorldLooks, EachWorldPicksItsOwnArtAndUnknownWorldsLookLikeWorldOne) {
  struct Case {
    int world;
    const char* name;
    const char* background;
    const char* boss;
    const char* tileset;
  };
  for (const Case& c : {
           Case{1, "Bramble Meadow", "World1", "Boss1", "Art/Tiles/World1.tsj"},
           Case{2, "Sunbaked Canyon", "World2", "Boss2", "Art/Tiles/World2.tsj"},
           Case{3, "Frostcap Peaks", "World3", "Boss3", "Art/Tiles/World3.tsj"},
           Case{4, "Glowshroom Hollow", "World4", "Boss4", "Art/Tiles/World4.tsj"},
           Case{5, "Cinder Keep", "World5", "Boss5", "Art/Tiles/World5.tsj"},
           Case{0, "Bramble Meadow", "World1", "Boss1", "Art/Tiles/World1.tsj"},
           Case{6, "Bramble Meadow", "World1", "Boss1", "Art/Tiles/World1.tsj"},
           Case{-2, "Bramble Meadow", "World1", "Boss1", "Art/Tiles/World1.tsj"},
       }) {
    SCOPED_TRACE(c.world);
    const WorldLooks::Look& look = WorldLooks::Of(c.world);
    EXPECT_EQ(look.name, c.name);
    EXPECT_EQ(look.background, c.background);
    EXPECT_EQ(look.bossBackground, c.boss);
    EXPECT_EQ(look.tileset, c.tileset);
  }
  EXPECT_EQ(WorldLooks::All().size(), 5u);
  EXPECT_EQ(WorldLooks::LayerSprite("World3", "Far"), "Art/Backgrounds/World3Far#World3Far");
  EXPECT_EQ(WorldLooks::Layer("Boss4", "Sky"), "Art/Backgrounds/Boss4Sky");
}

// Unlike Of, which falls back to world one, an out-of-range card falls back to card 6, for 0 as
// well as for 7.
TEST(WorldLooks, CardsBeyondTheFifthWorldAreTheCardOfWorldsToCome) {
  for (const auto& [card, sprite] :
       {std::pair{1, "world_card_1"}, std::pair{5, "world_card_5"}, std::pair{6, "world_card_6"},
        std::pair{7, "world_card_6"}, std::pair{0, "world_card_6"}})
    EXPECT_EQ(WorldLooks::CardSprite(card), std::string("Art/UiMenu#ui_menu/") + sprite) << card;
}

// Every picture a world's look names is shipped: its tileset, its five background layers, its
// boss arena and its card, each a sprite of its atlas.
TEST(WorldLooks, TheShippedArtHoldsEveryPictureEachWorldNames) {
  // An atlas without a "sprites" entry yields null, whose contains() is false, so the missing
  // picture shows up as a failed expectation.
  const auto sprites = [](const fs::path& atlas) {
    std::ifstream in(atlas);
    return nlohmann::json::parse(in, nullptr, false)["sprites"];
  };
  const nlohmann::json cards = sprites(kAssets / "Art/UiMenu.json");
  for (const WorldLooks::Look& look : WorldLooks::All()) {
    SCOPED_TRACE(look.world);
    EXPECT_TRUE(fs::exists(kAssets / look.tileset));
    for (const char* layer : {"Sky", "Clouds", "Far", "Mid", "Near"}) {
      const std::string picture = std::string(look.background) + layer;
      const nlohmann::json atlas =
          sprites(kAssets / (WorldLooks::Layer(look.background, layer) + ".json"));
      EXPECT_TRUE(atlas.contains(picture)) << picture;
    }
    // A boss arena has three layers, without the "Clouds" and "Near" of an ordinary background.
    for (const char* layer : {"Sky", "Far", "Mid"}) {
      const std::string picture = std::string(look.bossBackground) + layer;
      EXPECT_TRUE(sprites(kAssets / (WorldLooks::Layer(look.bossBackground, layer) + ".json"))
                      .contains(picture))
          << picture;
    }
    // The atlas keys sprites by the part after '#': "Art/UiMenu#ui_menu/world_card_1" is looked up
    // as "ui_menu/world_card_1".
    const std::string card = WorldLooks::CardSprite(look.world);
    EXPECT_TRUE(cards.contains(card.substr(card.find('#') + 1))) << card;
  }
  // The loop covers worlds 1 to 5 only, so the fallback card needs its own check.
  EXPECT_TRUE(cards.contains("ui_menu/world_card_6"));
}

}  // namespace
}  // namespace game::testing
