/*
 * Turns the player's pass by the pole into a walk he no longer steers. The trigger sets
 * reachDestination and moves the game from Playing to Finish; from then on Update pushes the
 * player right each frame until the bool is cleared from outside. PlayFlag hides whether the
 * banner is a skeleton or a frame animation.
 */
#include "game/level/game_finish_flag.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
// The pole's trigger, standing on the flag's foot, and the banner near its top.
constexpr engine::Vec2 kTriggerSize{1, 4};
constexpr engine::Vec2 kBannerAt{0, 3.75f};
}  // namespace

void GameFinishFlag::OnTriggerEnter2D(engine::Collider2D& other) {
  GamePlayer* player = PlayerOf(other);
  // A dead player falling through the flag finishes nothing; nor does passing it twice.
  if (!player || !player->isPlaying || reachDestination) return;
  GameManager* gm = GameManager::Instance;
  // The state is Finish after the first pass, so even when reachDestination has been cleared again
  // a new touch is refused, unless the game is back in Playing.
  if (gm && gm->gameState != GameState::Playing) return;
  reachDestination = true;
  PlayFlag("kaimen", true);
  // Delayed so that the unfurl is seen before "show" replaces it.
  Invoke(kShowDelay, [this] { PlayFlag("show", false); });
  if (gm) gm->gameState = GameState::Finish;
}

void GameFinishFlag::Update() {
  if (!reachDestination) return;
  if (GamePlayer* player = CurrentPlayer()) player->MoveRight(kWalkSpeed);
}

void GameFinishFlag::PlayFlag(const char* animation, bool once) {
  if (engine::SkeletonAnimation* rig = armatureRig.Get()) {
    rig->Play(animation, once ? 1 : 0);
  } else if (engine::Animator* a = animator.Get()) {
    // `once` is not passed on here: the animator gets the name alone, so whether the animation
    // repeats depends on its controller.
    a->Play(animation);
  }
}

void GameFinishFlag::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameFinishFlag>("GameFinishFlag")
      .Field("reachDestination", &GameFinishFlag::reachDestination)
      .Field("armatureRig", &GameFinishFlag::armatureRig)
      .Field("animator", &GameFinishFlag::animator);
}

void GameFinishFlag::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  kit::TriggerBox(root, kTriggerSize, {0, kTriggerSize.y / 2});
  auto& flag = root.AddComponent<GameFinishFlag>();
  kit::AnimatedSprite(kit::Child(root, "Pole"), kMarkerOrder, nullptr, "Art/Items#flag/pole");
  engine::GameObject& banner = kit::Child(root, "Banner", kBannerAt);
  auto& animator = kit::Animate(banner, LevelArt::Flag(root.engine()));
  kit::AnimatedSprite(banner, kMarkerOrder + 1, &animator);
  flag.animator = &animator;
}

}  // namespace game
