/*
 * Checks the trail of ghosts behind a player who wears run shoes in the air: how often one is
 * made, how many are kept, how they fade and how the trail goes away. The fixture registers a
 * small ghost template and builds a player whose speed only the test changes, so each frame has a
 * predictable effect. The tests count frames and compare the trail's list, ordered from oldest to
 * newest, with the ghost objects in the scene.
 */
#include "game/player/make_ghost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "tests/game/player/player_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::SkeletonAnimation;
using player_testing::PlayerFixture;

// The smallest skeleton the tests need: one slot and two looping animations, with "run" changing
// its picture halfway through its 0.5 s.
std::shared_ptr<const engine::SkeletonData> Skeleton() {
  const auto json = nlohmann::json::parse(R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "body", "bone": "root", "attachment": "idle"}],
    "animations": [
      {"name": "zhanli", "duration": 1, "loop": true},
      {"name": "run", "duration": 0.5, "loop": true,
       "slots": {"body": {"attachment": [[0, "run_0"], [0.25, "run_1"]]}}}]})");
  std::string error;
  std::optional<engine::SkeletonData> data = engine::SkeletonData::Parse(json, error);
  EXPECT_TRUE(data) << error;
  return std::make_shared<const engine::SkeletonData>(std::move(*data));
}

// A player in the air (moved by nothing but the test) running with his skeleton on a child,
// and the ghost trail behind him.
class MakeGhostTest : public PlayerFixture {
 protected:
  MakeGhostTest() : skeleton_(Skeleton()) {
    // Has to be registered under the same path that playerGhostTemplate gets below. The child's
    // name matters as well, since the tests reach the ghost's skeleton through "armatureName".
    engine_.templates().Register("Test/Ghost",
                                 {"Ghost", [this](GameObject& root) {
                                    GameObject& rig =
                                        engine_.CreateGameObject("armatureName", &root.transform());
                                    rig.AddComponent<SkeletonAnimation>().SetSkeleton(skeleton_);
                                  }});
    GameObject& o = engine_.CreateGameObject("Player");
    o.transform().SetPosition({3, 4, 0});
    // Mirrored on purpose, so that a ghost which fails to copy the scale is noticed.
    o.transform().SetLocalScale({-1, 1, 1});
    player = &o.AddComponent<GamePlayer>();
    GameObject& rig = engine_.CreateGameObject("rig", &o.transform());
    player->armatureRig = &rig.AddComponent<SkeletonAnimation>();
    player->armatureRig->SetSkeleton(skeleton_);
    ghosts = &o.AddComponent<MakeGhost>();
    ghosts->trailSize = 5;
    ghosts->spacing = 10;
    ghosts->playerGhostTemplate = {"Test/Ghost"};
    Frame();
    // Played after the first frame, once the components have run, so that "run" is the pose a
    // ghost has to copy.
    player->armatureRig->Play("run");
  }

  float Opacity(std::size_t index) const {
    // Index 0 is the oldest ghost. The alpha is read from the skeleton on the ghost's child.
    GameObject* ghost = ghosts->ghostList.at(index).Get();
    return ghost->transform()
        .Find("armatureName")
        ->gameObject()
        .GetComponent<SkeletonAnimation>()
        ->colorMultiplier()
        .a;
  }
  int LiveGhosts() const {
    int n = 0;
    for (GameObject* root : engine_.RootObjects())
      if (root->name() == "Player _Ghost" && !root->IsBeingDestroyed()) ++n;
    return n;
  }

  std::shared_ptr<const engine::SkeletonData> skeleton_;
  GamePlayer* player = nullptr;
  MakeGhost* ghosts = nullptr;
};

TEST_F(MakeGhostTest, RunShoesInTheAirLeaveAtMostFiveFadingGhostsOneEveryElevenFrames) {
  player->runShoesAddition = 3;
  player->velocity = {0, -5, 0};
  // A spacing of 10 means ten frames without a ghost and one in the eleventh. The fifth therefore
  // comes in frame 55: after 11 + 43 = 54 frames there are still four.
  Frame(10);
  EXPECT_TRUE(ghosts->ghostList.empty());
  Frame();
  ASSERT_EQ(ghosts->ghostList.size(), 1u);
  GameObject& first = *ghosts->ghostList[0];
  EXPECT_EQ(first.transform().position(), player->transform().position());
  EXPECT_EQ(first.transform().localScale().x, -1);
  const auto& pose =
      *first.transform().Find("armatureName")->gameObject().GetComponent<SkeletonAnimation>();
  EXPECT_EQ(pose.LastAnimationName(), "run");
  // The ghost is a frozen picture: it knows the animation it was taken from but does not play it.
  EXPECT_FALSE(pose.IsPlaying());

  Frame(11 * 4 - 1);
  EXPECT_EQ(ghosts->ghostList.size(), 4u);
  Frame();
  EXPECT_EQ(ghosts->ghostList.size(), 5u);
  // Time for three more ghosts, which have to push out the three oldest, as the list stays at
  // trailSize.
  Frame(11 * 3);
  EXPECT_EQ(ghosts->ghostList.size(), 5u);
  Frame();
  EXPECT_EQ(LiveGhosts(), 5);
  // Newest (last) to oldest: 0.8 × (1 - k / 5).
  const float expected[] = {0, 0.16f, 0.32f, 0.48f, 0.64f};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(Opacity(i), expected[i], 1e-5f) << i;

  // On the ground (no vertical speed) the trail dissolves from its tail, one ghost a frame.
  player->velocity = {};
  // Remembered to show which end goes first: the last ghost left has to be this one, so the oldest
  // are removed before it.
  GameObject* newest = ghosts->ghostList.back().Get();
  Frame();
  EXPECT_EQ(ghosts->ghostList.size(), 4u);
  Frame(3);
  ASSERT_EQ(ghosts->ghostList.size(), 1u);
  EXPECT_EQ(ghosts->ghostList[0].Get(), newest);
  Frame();
  EXPECT_TRUE(ghosts->ghostList.empty());
  EXPECT_EQ(LiveGhosts(), 0);
}

TEST_F(MakeGhostTest, NoTrailWithoutRunShoesAndNegativeSpacingMeansAGhostEveryFrame) {
  // Airborne but without run shoes: 30 frames would be enough for two ghosts, and none may appear.
  player->velocity = {0, 8, 0};
  Frame(30);
  EXPECT_TRUE(ghosts->ghostList.empty());

  ghosts->spacing = -3;
  player->runShoesAddition = 3;
  // Three frames stay below the trailSize of 5, so no ghost is removed and the count equals the
  // frames.
  Frame(3);
  EXPECT_EQ(ghosts->ghostList.size(), 3u);
}

}  // namespace
}  // namespace game
