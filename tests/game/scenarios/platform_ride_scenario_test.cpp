// A moving platform, played in the real game through its driver: a player who steps onto it at
// the near edge of a wide pit is carried across and walks off onto the far side unhurt.
#include <gtest/gtest.h>

#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

// tools/levels/scenarios.py (platform_ride): the ground's top is y = 3 on both sides of the pit
// at x 10..20; the platform (2 wide, its top at y = 3) shuttles between x 10..12 and 18..20.
constexpr const char* kLevelMod = BRAMBLIX_SOURCE_DIR "/tests/game/scenarios/fixtures/platforms";
constexpr double kPitLeft = 10, kPitRight = 20, kGround = 3;

class PlatformRide : public DriverScenario {
 protected:
  PlatformRide() : DriverScenario({"--mod", kLevelMod, "--seed", "3"}) {}

  double X() { return PlayerField("position")[0].get<double>(); }
  double Feet() { return PlayerField("position")[1].get<double>() - 1; }
  double FerryX() { return Get("PlatformController", "position")[0].get<double>(); }
};

TEST_F(PlatformRide, APlayerCarriedAcrossThePitLandsOnTheFarSideUnhurt) {
  Step(5);
  Ask({{"op", "load_scene"}, {"name", "Game"}});
  Step(35);
  Call("GameMenuManager", "ClickToPlay");
  Step(40);
  ASSERT_EQ(Get("GameManager", "gameState"), "Playing");
  const int health = PlayerField("health").get<int>();

  // Wait at the edge until the platform is back at the near end, then step on.
  ASSERT_TRUE(HoldKeyUntil("Right", [&] { return X() > kPitLeft - 1.5; }));
  for (int i = 0; i < 600 && FerryX() > kPitLeft + 1.05; ++i) Step(1);
  ASSERT_LT(FerryX(), kPitLeft + 1.05) << "the platform comes back";
  ASSERT_TRUE(HoldKeyUntil("Right", [&] { return X() > kPitLeft + 0.6; }));
  Step(10);
  EXPECT_NEAR(Feet(), kGround, 0.05) << "standing on the platform, not in the pit";

  // Carried without a key pressed: he stays on it and goes with it to the far edge.
  const double onBoard = X() - FerryX();
  for (int i = 0; i < 600 && FerryX() < kPitRight - 1.05; ++i) {
    Step(3);
    ASSERT_NEAR(Feet(), kGround, 0.05) << "at x " << X();
  }
  EXPECT_NEAR(X() - FerryX(), onBoard, 0.05) << "carried without sliding";
  ASSERT_TRUE(HoldKeyUntil("Right", [&] { return X() > kPitRight + 1.5; }));
  Step(20);
  EXPECT_NEAR(Feet(), kGround, 0.05);
  EXPECT_EQ(PlayerField("isPlaying"), true);
  EXPECT_EQ(PlayerField("health"), health);
  EXPECT_EQ(game_.Finish(), 0);
}

}  // namespace
