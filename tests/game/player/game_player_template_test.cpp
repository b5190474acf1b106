/*
 * Builds the player from the registered templates and the real art folder, then checks that his
 * parts, tuning, sounds and animations are there and work together. The fixture connects the art
 * sources, registers the templates, instantiates the player and runs a frame; the tests then give
 * commands and look up the spawned objects by name. Log lines about art or templates also fail a
 * test, so a missing picture is noticed even when the objects themselves exist.
 */
#include "game/player/player_kinds.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/resource_resolver.hpp"
#include "engine/resources/resource_root.hpp"
#include "game/player/make_ghost.hpp"
#include "game/player/projectile_attack.hpp"
#include "game/player/projectile_normal.hpp"
#include "tests/game/player/player_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using player_testing::PlayerFixture;

// The player as the game scene makes him, from the real art, in the small test level.
class PlayerTemplateTest : public PlayerFixture {
 protected:
  // The order matters: the animation and image sources are set before the templates are registered
  // and instantiated, so that the player's parts can find their art.
  PlayerTemplateTest() : assets_(BRAMBLIX_SOURCE_DIR "/assets") {
    engine_.ModuleOrCreate<engine::AnimationLibrary>().SetResourceRoot(&assets_);
    engine_.ModuleOrCreate<engine::RenderModule>().SetResourceResolver(
        engine::FolderResolver(BRAMBLIX_SOURCE_DIR "/assets"));
    engine::RegisterKindTemplates(engine_, PlayerKinds());
    object = engine_.Instantiate(PlayerTemplatePaths::kPlayer);
    player = object ? object->GetComponent<GamePlayer>() : nullptr;
    // If the template could not be made, player stays null and the tests stop at their opening
    // ASSERT_NE instead of crashing here.
    if (player) {
      object->transform().SetPosition({0, 1, 0});  // feet on the floor
      manager->gamePlayer = player;
    }
    // The ground contact is worked out during a frame, so one has to pass before a test can read
    // collisions.below.
    Frame();
  }

  // Art or templates that could not be read.
  bool LoggedArtErrors() {
    // Matches by plain substring within the last 1000 lines, so any line that mentions a template
    // or sprite counts. The first match is reported as a failure of its own, which puts its text
    // in the test output.
    for (const std::string& line : engine_.log().LastLines(1000))
      if (line.find("art skeletons") != std::string::npos ||
          line.find("art animations") != std::string::npos ||
          line.find("template") != std::string::npos || line.find("sprite") != std::string::npos) {
        ADD_FAILURE() << line;
        return true;
      }
    return false;
  }

  engine::ResourceRoot assets_;
  GameObject* object = nullptr;
  GamePlayer* player = nullptr;
};

TEST_F(PlayerTemplateTest, ThePlayerComesWithHisBodyGunTrailTuningSoundsAndAnimations) {
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(object->name(), "Player(Clone)");
  EXPECT_EQ(object->layer(), engine::LayerFromName("Player"));
  EXPECT_EQ(player->numberOfJumpMax, 2);
  EXPECT_TRUE(player->allowSlideWall);
  EXPECT_TRUE(player->allowProjectileAttack);
  EXPECT_EQ(player->healthType, HealthType::HitToKill);
  EXPECT_FLOAT_EQ(player->moveSpeed, 4);
  EXPECT_FLOAT_EQ(player->firstJumpVelocity, 12);
  EXPECT_EQ(player->jumpSound, "PlayerJump");
  EXPECT_EQ(player->deadSound, "PlayerDead");
  ASSERT_TRUE(player->playerController);
  ASSERT_TRUE(player->projectileAttack);
  EXPECT_NE(object->GetComponent<MakeGhost>(), nullptr);
  EXPECT_TRUE(player->playerController->collisions.below);  // standing on the floor

  ASSERT_TRUE(player->armatureRig);
  for (const char* name : {"zhanli", "run", "hold", "jump-shang", "jump_xia", "shot"})
    EXPECT_TRUE(player->armatureRig->HasAnimation(name)) << name;
  EXPECT_EQ(player->armatureRig->LastAnimationName(), "zhanli");
  ASSERT_TRUE(player->shieldArmatureRig);
  EXPECT_TRUE(player->shieldArmatureRig->HasAnimation("hudun-show"));
  EXPECT_TRUE(player->shieldArmatureRig->HasAnimation("hudun-dis"));
  // The shield's skeleton is loaded from the start but its object is inactive; the booster further
  // down switches it on.
  EXPECT_FALSE(player->shieldArmatureRig->gameObject().activeSelf());
  EXPECT_FALSE(LoggedArtErrors());

  // A ground jump leaves dust that goes once it has played.
  player->Jump(true);
  Frame();
  ASSERT_NE(engine_.Find("JumpFog(Clone)"), nullptr);
  // The dust has to be gone within 0.4 s, while the player is still in the air: his jump takes
  // about a second.
  Run(0.4f);
  EXPECT_EQ(engine_.Find("JumpFog(Clone)"), nullptr);

  // The shield shows while it works.
  player->EatShieldBooster();
  Frame();
  EXPECT_TRUE(player->shieldArmatureRig->gameObject().activeInHierarchy());
  EXPECT_EQ(player->shieldArmatureRig->LastAnimationName(), "hudun-show");
  EXPECT_EQ(sounds->Count("ShowShield"), 1);
}

TEST_F(PlayerTemplateTest, TheGunFiresPlayerBulletCopiesThatFlyTheWayHeFaces) {
  ASSERT_NE(player, nullptr);
  manager->totalBullets = 3;
  player->BulletAttack();
  EXPECT_EQ(player->armatureRig->LastAnimationName(), "shot");
  // The bullet is looked for a little after the command, by which time the shot has to have left
  // the gun and used up one of the three bullets.
  Run(0.2f);
  GameObject* shot = engine_.Find("PlayerBullet(Clone)");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(manager->totalBullets, 2);
  EXPECT_EQ(sounds->Count("PlayerShoot"), 1);
  // He was never turned and faces right, so the bullet's x has to grow.
  const float x = shot->transform().position().x;
  Frame(3);
  EXPECT_GT(shot->transform().position().x, x);
  EXPECT_EQ(shot->GetComponent<ProjectileNormal>()->owner, object);

  // The trail's ghost carries the frozen skeleton the trail needs.
  GameObject* ghost = engine_.Instantiate(PlayerTemplatePaths::kGhost);
  ASSERT_NE(ghost, nullptr);
  engine::Transform* rig = ghost->transform().Find("armatureName");
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(rig->gameObject().GetComponent<engine::SkeletonAnimation>(), nullptr);
  EXPECT_TRUE(rig->gameObject().GetComponent<engine::SkeletonAnimation>()->HasAnimation("run"));
  EXPECT_FALSE(LoggedArtErrors());
}

}  // namespace
}  // namespace game
