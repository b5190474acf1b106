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

}  // namespace
