/*
 * Shows the loss of a heart in two stages. OnEnable writes one heart more than are left and
 * schedules ShowRealNumber, which writes the real number and brings up either the buttons or the
 * game-over panel. The pending call's id is kept in countDown_, where 0 means none, so that
 * disabling or enabling again can cancel it.
 */
#include "game/screens/game_over_dialog.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/game_manager.hpp"
#include "game/screens/level_labels.hpp"

namespace game {

namespace {
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void GameOverDialog::Awake() {
  if (GameManager* gm = GameManager::Instance; gm && gm->IsLastWorldLevel())
    SetActive(nextBtn, false);
}

void GameOverDialog::OnEnable() {
  SetActive(buttonsPanel, false);
  const GameManager* gm = GameManager::Instance;
  // Without a manager, or with isNoLives set, the saved hearts are not read and the panel ends in
  // game over.
  lives = !gm || gm->isNoLives ? 0 : GameManager::SavedWorldHearts();
  if (gm) {
    const int reached = GamePlayerPrefs::GetInt(
        GamePlayerPrefsKeys::WorldLevelReached + std::to_string(gm->selectedWorld), 1);
    // Level 5 shows the button once level 6 is reached, but not while 5 is the highest.
    SetActive(nextBtn, gm->selectedLevel < reached);
  }
  // With 2 hearts left this reads "03", and "02" after the delay.
  if (engine::Text* t = livesText.Get()) t->SetText(LevelLabels::Digits(lives + 1, 2));
  engine().delayedCalls().Kill(countDown_);
  countDown_ = Invoke(kCountDownDelay, [this] { ShowRealNumber(); });
}

void GameOverDialog::OnDisable() {
  // Shown again later, it starts over from one heart more.
  engine().delayedCalls().Kill(countDown_);
  countDown_ = 0;
}

void GameOverDialog::ShowRealNumber() {
  // The call has run, so its id is dropped.
  countDown_ = 0;
  if (engine::Text* t = livesText.Get()) {
    t->SetText(LevelLabels::Digits(lives, 2));
    if (auto* animator = t->GetComponent<engine::Animator>()) animator->SetTrigger("active");
  }
  SetActive(gameOverPanel, lives <= 0);
  SetActive(buttonsPanel, lives > 0);
}

void GameOverDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameOverDialog>("GameOverDialog")
      .Field("livesText", &GameOverDialog::livesText)
      .Field("nextBtn", &GameOverDialog::nextBtn)
      .Field("buttonsPanel", &GameOverDialog::buttonsPanel)
      .Field("gameOverPanel", &GameOverDialog::gameOverPanel)
      .Field("lives", &GameOverDialog::lives);
}

}  // namespace game
