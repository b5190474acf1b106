#include "game/level/game_finish_flag.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/level_contacts.hpp"
#include "game/player/game_player.hpp"

namespace game {

void GameFinishFlag::OnTriggerEnter2D(engine::Collider2D& other) {
  GamePlayer* player = PlayerOf(other);
  // A dead player falling through the flag finishes nothing; nor does passing it twice.
  if (!player || !player->isPlaying || reachDestination) return;
  GameManager* gm = GameManager::Instance;
  if (gm && gm->gameState != GameState::Playing) return;
  reachDestination = true;
  PlayFlag("kaimen", true);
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
    a->Play(animation);
  }
}

}  // namespace game
