/*
 * Moves a hazard along x at constant speed once the player is near enough. Start fixes the
 * direction and the return position, Update waits for the distance test and then moves it each
 * frame of play, and leaving the view switches the object off. It is kept, not destroyed, so a
 * checkpoint respawn can put it back.
 */
#include "game/enemies/fire_evil.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "game/core/game_state.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{0.8f, 1};  // its feet at the origin
}  // namespace

void FireEvil::RegisterType(engine::TypeRegistry& types) {
  types.Register<FireEvil>("FireEvil")
      .Field("speed", &FireEvil::speed)
      .Field("direction", &FireEvil::direction)
      .Field("oldPosition", &FireEvil::oldPosition)
      .Field("activiteDistance", &FireEvil::activiteDistance)
      .Field("isActivated", &FireEvil::isActivated);
}

void FireEvil::BuildTemplate(engine::GameObject& root) {
  // The box is raised by half its height, 0.5, so it spans y from 0 to 1.
  enemy_kit::HurtingBody(root, kBodySize, {0, kBodySize.y / 2});
  enemy_kit::MonsterPicture(root, "fire_evil", "run");
  root.AddComponent<FireEvil>();
}

void FireEvil::Start() {
  // The art faces left, so a positive x scale means running left, -1; a mirrored one gives 1.
  direction = transform().localScale().x > 0 ? -1.0f : 1.0f;
  oldPosition = transform().position();
  if (activiteDistance > 0) isActivated = false;
}

void FireEvil::Update() {
  if (!GameManager::Instance || GameManager::Instance->gameState != GameState::Playing) return;
  if (!isActivated) {
    GamePlayer* player = LevelPlayer();
    if (!player) return;
    // The difference is signed: at x 40 with a distance of 15 it starts once the player reaches
    // 25, and also if the player is already to its right.
    if (transform().position().x - player->transform().position().x > activiteDistance) return;
    isActivated = true;
  }
  transform().Translate({speed * time().deltaTime * direction, 0, 0});
}

void FireEvil::OnBecameInvisible() {
  gameObject().SetActive(false);
}

void FireEvil::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/, GamePlayer& /*player*/) {
  transform().SetPosition(oldPosition);
  gameObject().SetActive(true);
}

}  // namespace game
