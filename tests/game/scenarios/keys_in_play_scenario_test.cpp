// 1-1 in the real game with keys only: the jump tutorial closes with the jump key once its
// guard is over and the player jumps; P and Escape pause and resume; the pause dialog answers
// Escape and Enter.
#include <gtest/gtest.h>

#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

constexpr const char* kPauseDialog = "Canvas/PauseDialog(Clone)";

class KeysInPlayScenario : public DriverScenario {
 protected:
  KeysInPlayScenario() : DriverScenario({"--seed", "4", "--sdk", "simulated"}) {}

  bool Open(const std::string& path) {
    return game_.Ask({{"op", "tree"}, {"path", path}})["ok"] == true;
  }
  bool Paused() { return Get("GameManager", "isPauseGame") == true; }
  bool GuideShown() { return Get("GameManager", "showUserGuide") == true; }
  void Press(const char* key) {
    Key(key, "press");
    Step(10);
  }

  void EnterLevel() {
    Step(5);
    Ask({{"op", "load_scene"}, {"name", "Game"}});
    for (int i = 0; i < 60 && Get("GameManager", "gameState") != "Playing"; ++i) Step(10);
    ASSERT_EQ(Get("GameManager", "gameState"), "Playing");
    Step(10);
  }
};

TEST_F(KeysInPlayScenario, TheJumpTutorialClosesWithTheJumpKeyAfterItsGuardAndThePlayerJumps) {
  EnterLevel();
  ASSERT_TRUE(HoldKeyUntil("Right", [&] { return GuideShown(); }));
  EXPECT_EQ(Get("GameMenuManager", "currentGuideType"), "Jump");
  Step(10);
  const double groundY = PlayerField("position")[1].get<double>();

  // Too soon: the page stays, and neither the key nor any other moves the player.
  Press("Space");
  Press("Return");
  EXPECT_TRUE(GuideShown());
  Step(90);  // past the 1.5 s guard
  EXPECT_TRUE(GuideShown());
  EXPECT_NEAR(PlayerField("position")[1].get<double>(), groundY, 0.01);

  Key("Space", "press");
  Step(8);
  EXPECT_FALSE(GuideShown());
  EXPECT_GT(PlayerField("position")[1].get<double>(), groundY + 0.3) << "the key jumped";
  EXPECT_FALSE(Paused());
}

TEST_F(KeysInPlayScenario, PPausesAndResumesAndTheDialogAnswersEscapeAndEnter) {
  EnterLevel();
  ASSERT_FALSE(Paused());

  Press("P");
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(Open(kPauseDialog));
  const double timer = Get("LevelManager", "currentTimer").get<double>();
  Step(150);
  EXPECT_EQ(Get("LevelManager", "currentTimer").get<double>(), timer) << "paused time stands";
  Press("P");
  Step(40);  // the dialog's closing animation
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Open(kPauseDialog));

  Press("Escape");
  EXPECT_TRUE(Paused());
  ASSERT_TRUE(Open(kPauseDialog));
  Press("Escape");
  Step(40);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Open(kPauseDialog));

  Press("Escape");
  ASSERT_TRUE(Open(kPauseDialog));
  Press("Return");
  Step(40);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Open(kPauseDialog));
  EXPECT_EQ(Get("GameManager", "gameState"), "Playing");
}

TEST_F(KeysInPlayScenario, AKeyPutsTheTouchControlsAsideAndATapBringsThemBack) {
  Ask({{"op", "prefs_set"}, {"key", "joystick_mode"}, {"type", "int"}, {"value", 1}});
  EnterLevel();
  const auto shown = [&](const char* path) {
    return game_.Ask({{"op", "tree"}, {"path", path}})["tree"][0]["active"] == true;
  };
  constexpr const char* kStick = "Canvas/GameUi/VariableJoystick";
  constexpr const char* kJump = "Canvas/GameUi/JumpButton";
  constexpr const char* kFire = "Canvas/GameUi/ShootButton";
  constexpr const char* kShield = "Canvas/GameUi/BoosterShield";
  EXPECT_TRUE(shown(kStick));
  EXPECT_TRUE(shown(kJump));

  Press("Right");
  EXPECT_FALSE(shown(kStick));
  EXPECT_FALSE(shown(kJump));
  EXPECT_FALSE(shown(kFire));
  EXPECT_TRUE(shown(kShield)) << "the boosters stay for the mouse";

  // The first touch brings them back (it lands on the level, not on a button).
  Ask({{"op", "pointer"}, {"x", 640}, {"y", 300}, {"state", "down"}});
  Step(2);
  Ask({{"op", "pointer"}, {"x", 640}, {"y", 300}, {"state", "up"}});
  Step(2);
  EXPECT_TRUE(shown(kStick));
  EXPECT_TRUE(shown(kJump));
  EXPECT_TRUE(shown(kFire));
}

TEST_F(KeysInPlayScenario, KeysOneToFivePressTheBoosters) {
  EnterLevel();
  ASSERT_EQ(Get("InGameBoosterButton", "isFree", "Canvas/GameUi/BoosterShield"), true);
  Press("5");
  EXPECT_EQ(Get("InGameBoosterButton", "isFree", "Canvas/GameUi/BoosterShield"), false)
      << "the free shield was used";
  EXPECT_EQ(Get("InGameBoosterButton", "isFree", "Canvas/GameUi/BoosterMagnetic"), true);
  Press("3");
  EXPECT_EQ(Get("InGameBoosterButton", "isFree", "Canvas/GameUi/BoosterMagnetic"), false);
}

TEST_F(KeysInPlayScenario, EnterOnTheLoseDialogRetriesWithTheLevelsStartHealth) {
  Ask({{"op", "prefs_set"}, {"key", "infinited_life_enabled"}, {"type", "int"}, {"value", 0}});
  EnterLevel();
  ASSERT_EQ(PlayerField("health"), 2);
  // Two falls into the void before the first check point is passed: the first costs a hit and
  // kills (no coming back at the start).
  Ask({{"op", "set"},
       {"path", "Player"},
       {"component", "GamePlayer"},
       {"field", "position"},
       {"value", {4, -60, 0}}});
  Step(2);
  const auto lost = [&] {
    return game_.Ask({{"op", "tree"}, {"path", "Canvas/LoseDialog(Clone)"}})["ok"] == true;
  };
  for (int i = 0; i < 60 && !lost(); ++i) Step(10);
  ASSERT_TRUE(lost());
  Step(60);
  Press("Return");  // its main button: again
  for (int i = 0;
       i < 60 && !(Scene() == "Game" && Get("GameManager", "gameState") == "Playing" &&
                   game_.Ask({{"op", "tree"}, {"path", "Player"}})["ok"] == true && !lost());
       ++i)
    Step(10);
  Step(30);
  EXPECT_EQ(Get("LevelManager", "startPlayerHealth"), 2);
  EXPECT_EQ(PlayerField("health"), 2);
}

}  // namespace
