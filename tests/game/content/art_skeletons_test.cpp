/*
 * Turns small frame-animation descriptions into skeleton data and checks the outcome. The first
 * test passes the converted JSON on to the skeleton parser and reads timing, looping and the
 * default animation from the parsed result, so both steps must agree on the format. The second
 * stops at the conversion, which must fail and explain why.
 */
#include "game/content/art_skeletons.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/anim/skeleton_data.hpp"

namespace game {
namespace {

using nlohmann::json;

TEST(ArtSkeletons, FramesBecomeStepsOfOneSlotPlayedForeverOrOnceAsTheArtSays) {
  const json animations = json::parse(R"({
    "run": {"fps": 4, "loop": true, "frames": ["Art/P#run_0", "Art/P#run_1"]},
    "shot": {"fps": 10, "loop": false, "frames": ["Art/P#shot_0", "Art/P#shot_1", "Art/P#shot_2"]}
  })");
  json data;
  std::string error;
  ASSERT_TRUE(ArtSkeletons::Convert(animations, "shot", data, error)) << error;
  std::optional<engine::SkeletonData> skeleton = engine::SkeletonData::Parse(data, error);
  ASSERT_TRUE(skeleton) << error;

  const auto& run =
      skeleton->animations()[static_cast<std::size_t>(skeleton->FindAnimation("run"))];
  // Two frames at 4 fps last 2 / 4 = 0.5 s, so the last frame also gets its full 0.25 s.
  EXPECT_FLOAT_EQ(run.duration, 0.5f);
  EXPECT_EQ(run.playTimes, 0);  // forever
  ASSERT_EQ(run.slots.size(), 1u);
  ASSERT_EQ(run.slots[0].attachment.size(), 2u);
  // Key times are in seconds, not frame numbers: frame 1 starts at 1 / 4.
  EXPECT_FLOAT_EQ(run.slots[0].attachment[1].time, 0.25f);
  EXPECT_EQ(run.slots[0].attachment[1].name, "Art/P#run_1");

  const auto& shot =
      skeleton->animations()[static_cast<std::size_t>(skeleton->FindAnimation("shot"))];
  EXPECT_FLOAT_EQ(shot.duration, 0.3f);
  EXPECT_EQ(shot.playTimes, 1);
  // The default is the name given to Convert, not the first animation, so the slot starts on a
  // "shot" frame.
  EXPECT_EQ(skeleton->defaultAnimation(), skeleton->FindAnimation("shot"));
  EXPECT_EQ(skeleton->slots()[0].attachment, "Art/P#shot_0");  // the start pose
}

TEST(ArtSkeletons, ABrokenAnimationFileIsRefusedWithItsReason) {
  const struct {
    const char* animations;
    const char* defaultAnimation;
    // Only a part of the expected message; frames in it count from 0, so the 3 in ["a", 3] is
    // frame 1.
    const char* reason;
  } cases[] = {
      {"{}", "", "no animations"},
      {R"({"run": {"fps": 4}})", "", "\"run\": no list of frames"},
      {R"({"run": {"frames": []}})", "", "\"run\": no list of frames"},
      {R"({"run": {"fps": 0, "frames": ["a"]}})", "", "\"fps\" is not a positive number"},
      {R"({"run": {"loop": "yes", "frames": ["a"]}})", "", "\"loop\" is not true or false"},
      {R"({"run": {"frames": ["a", 3]}})", "", "frame 1 is not a sprite reference"},
      {R"({"run": {"frames": ["a"]}})", "idle", "no animation \"idle\""},
  };
  for (const auto& c : cases) {
    json data;
    std::string error;
    // EXPECT lets the remaining cases run after a failure, and the printed input tells which case
    // it was.
    EXPECT_FALSE(ArtSkeletons::Convert(json::parse(c.animations), c.defaultAnimation, data, error))
        << c.animations;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.animations << ": " << error;
  }
}

}  // namespace
}  // namespace game
