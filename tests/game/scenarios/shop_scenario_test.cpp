// The shop and the settings, played in the real game through its driver with the simulated
// plug-in and a fixed clock: a coin pack bought from the world page, and the music switch
// across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/driver_process.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::DriverProcess;
using testing_support::TempDir;
using Json = nlohmann::json;

constexpr const char* kClock = "2026-12-22T10:00:00";
constexpr const char* kWidgets = "LevelScene/Content/WidgetPanel/";
constexpr const char* kShop = "LevelScene/BuyCoinsDialog(Clone)/Frame/CoinsItemGroup/";
constexpr const char* kSettings = "LevelScene/SettingsDialog(Clone)/Frame/";
constexpr const char* kPack2 = "com.tallowfen.quillmoor.coins.399";

// The game on `data`, asked and expected to answer ok.
class Game {
 public:
  explicit Game(const TempDir& data)
      : process_({"--data-dir", data.path().string(), "--clock", kClock, "--seed", "5", "--sdk",
                  "simulated"}) {}
  Json Ask(const Json& request) {
    Json answer = process_.Ask(request);
    EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  void Step(int frames) { Ask({{"op", "step"}, {"frames", frames}}); }
  // The tap is handled at the start of the next frame.
  void Tap(const std::string& path) {
    Ask({{"op", "tap"}, {"path", path}});
    Step(2);
  }
  int Pref(const char* key) {
    return Ask({{"op", "prefs_get"}, {"key", key}, {"type", "int"}})["value"].get<int>();
  }
  // A returning player's way to the world page.
  void ToWorldPage() {
    Ask({{"op", "prefs_set"}, {"key", "WorldLevelReached_1"}, {"type", "int"}, {"value", 5}});
    Step(120);
    Tap("HomeScene/Content/PlayButton");
    Step(90);
    ASSERT_EQ(Ask({{"op", "scene"}})["name"], "Level");
  }
  int CallsOf(const char* method) {
    int n = 0;
    const Json answer = Ask({{"op", "sdk_calls"}});
    for (const Json& call : answer["calls"]) n += call["method"] == method;
    return n;
  }
  int Finish() { return process_.Finish(); }

 private:
  DriverProcess process_;
};

TEST(ShopScenario, ACoinPackBoughtFromTheWorldPageIsCreditedOnceWhateverTheStoreRepeats) {
  TempDir data;
  Game game(data);
  game.ToWorldPage();
  const int coins = game.Pref("coins_number");
  game.Tap(std::string(kWidgets) + "BuyCoinsWidget/BuyButton");
  game.Step(40);
  EXPECT_EQ(game.Ask({{"op", "get"},
                      {"path", std::string(kShop) + "CoinsItem2/BuyButton/Price"},
                      {"component", "Text"},
                      {"field", "text"}})["value"],
            "US$3.99")
      << "the store's price";
  EXPECT_EQ(game.Ask({{"op", "get"},
                      {"path", std::string(kShop) + "CoinsItem6/BuyButton/Price"},
                      {"component", "Text"},
                      {"field", "text"}})["value"],
            "US$69.99")
      << "the store's price is the catalogue's, whatever the product id reads";
  game.Tap(std::string(kShop) + "CoinsItem2/BuyButton");
  game.Step(45);  // the store answers after half a second; the reward shows
  EXPECT_EQ(game.Pref("coins_number"), coins) << "credited as it lands";
  game.Step(120);
  EXPECT_EQ(game.Pref("coins_number"), coins + 300);
  EXPECT_EQ(game.Ask({{"op", "get"},
                      {"path", std::string(kWidgets) + "BuyCoinsWidget/Coins"},
                      {"component", "Text"},
                      {"field", "text"}})["value"],
            std::to_string(coins + 300));

  // The store says it again, from its own thread: nothing more.
  game.Ask({{"op", "sdk_answer"}, {"method", "onBuyItemResponse"}, {"args", {true, kPack2}}});
  game.Step(120);
  EXPECT_EQ(game.Pref("coins_number"), coins + 300);
  EXPECT_EQ(game.CallsOf("BuyItem"), 1);
  EXPECT_EQ(game.CallsOf("UMPay"), 1);
  EXPECT_EQ(game.Finish(), 0);
}

TEST(ShopScenario, MusicSwitchedOffInTheSettingsStaysOffAfterARestart) {
  TempDir data;
  {
    Game game(data);
    game.ToWorldPage();
    ASSERT_EQ(game.Pref("music_enabled"), 1);
    game.Tap(std::string(kWidgets) + "SettingsButton");
    game.Step(40);
    game.Tap(std::string(kSettings) + "MusicButton");
    game.Tap(std::string(kSettings) + "JoystickButton");
    game.Step(2);
    EXPECT_EQ(game.Pref("music_enabled"), 0);
    EXPECT_EQ(game.Finish(), 0);
  }
  Game again(data);
  again.ToWorldPage();
  EXPECT_EQ(again.Pref("music_enabled"), 0);
  EXPECT_EQ(again.Pref("joystick_mode"), 1);
  // The switch shows it off: a press turns it on.
  again.Tap(std::string(kWidgets) + "SettingsButton");
  again.Step(40);
  again.Tap(std::string(kSettings) + "MusicButton");
  EXPECT_EQ(again.Pref("music_enabled"), 1);
  EXPECT_EQ(again.Finish(), 0);
}

}  // namespace
