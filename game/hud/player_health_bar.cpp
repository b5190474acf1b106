/*
 * Reads the player's health each frame and draws it, keeping no copy of the value. Start settles
 * whose health is shown, unless the player field was already filled, and Update then chooses bar
 * or hearts by that player's healthType. Hearts are switched by a message, so this code does not
 * depend on the swapper's type.
 */
#include "game/hud/player_health_bar.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "game/core/health_type.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"

namespace game {

void PlayerHealthBar::Start() {
  if (player) return;
  // The game manager's player comes first and the search is the fallback; if both fail, Update
  // does nothing.
  if (GameManager::Instance && GameManager::Instance->gamePlayer)
    player = GameManager::Instance->gamePlayer;
  else if (GamePlayer* found = engine().FindObjectOfType<GamePlayer>(true))
    player = found;
}

void PlayerHealthBar::Update() {
  if (GameManager::Instance && GameManager::Instance->isPauseGame) return;
  GamePlayer* p = player.Get();
  if (!p) return;
  if (p->healthType == HealthType::HealthAmount) {
    // Health 30 of 120 fills 0.25. A maxHealth of 0 or less empties the bar instead of being
    // divided by.
    if (engine::Image* fill = foregroundSprite.Get())
      fill->SetFillAmount(p->maxHealth > 0
                              ? static_cast<float>(p->health) / static_cast<float>(p->maxHealth)
                              : 0.0f);
    return;
  }
  // Outside 0 to 3 the hearts keep their last state. Within it, health 2 lights point1 and point2
  // and dims point3.
  if (p->health < 0 || p->health > 3) return;
  SetPoint(point1, p->health >= 1);
  SetPoint(point2, p->health >= 2);
  SetPoint(point3, p->health >= 3);
}

void PlayerHealthBar::SetPoint(const engine::Handle<engine::GameObject>& point, bool on) {
  engine::GameObject* heart = point.Get();
  if (!heart) return;
  std::string error;
  // A heart without its swapper is reported here, once.
  if (!engine().types().SendMessage(*heart, "SetEnabled", {on, false}, {}, error,
                                    engine::SendMessageOptions::DontRequireReceiver) &&
      !reportedMissingSwapper_) {
    // The hearts share this flag, so after the first report a failure of another heart stays
    // silent too.
    reportedMissingSwapper_ = true;
    log().Error("health bar: heart " + heart->name() + " has no sprite swapper" +
                (error.empty() ? std::string() : ": " + error));
  }
}

void PlayerHealthBar::RegisterType(engine::TypeRegistry& types) {
  types.Register<PlayerHealthBar>("PlayerHealthBar")
      .Field("foregroundSprite", &PlayerHealthBar::foregroundSprite)
      .Field("player", &PlayerHealthBar::player)
      .Field("point1", &PlayerHealthBar::point1)
      .Field("point2", &PlayerHealthBar::point2)
      .Field("point3", &PlayerHealthBar::point3);
}

}  // namespace game
