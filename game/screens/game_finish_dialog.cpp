/*
 * Plays the count of the remaining seconds into the score as a coroutine. Awake hides the buttons,
 * Start copies score and timer into the panel's own fields, and Counting moves one unit a step
 * from timer to score until none is left, then shows the buttons. The sum of score and timer stays
 * the same throughout.
 */
#include "game/screens/game_finish_dialog.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/screens/level_labels.hpp"

namespace game {

void GameFinishDialog::Awake() {
  if (engine::GameObject* buttons = buttonsPanel.Get()) buttons->SetActive(false);
  if (GameManager* gm = GameManager::Instance; gm && gm->IsLastWorldLevel())
    if (engine::GameObject* next = nextBtn.Get()) next->SetActive(false);
}

void GameFinishDialog::Start() {
  score = GameManager::Instance ? GameManager::Instance->totalScores : 0;
  timer = LevelManager::Instance ? LevelManager::Instance->currentTimer : 0;
  // At countingSpeed 0.5 and a frame of 0.02 s, the first wait is 0.01 s.
  StartCoroutine(Counting(countingSpeed * time().deltaTime));
}

engine::Routine GameFinishDialog::Counting(double wait) {
  for (;;) {
    co_await engine::WaitForSeconds(wait);
    // Tested after the wait and before the step: score 100 with timer 2 goes to 101 and 102, and
    // the third wake shows the buttons.
    if (timer <= 0) {
      if (engine::GameObject* buttons = buttonsPanel.Get()) buttons->SetActive(true);
      co_return;
    }
    score += 1;
    timer -= 1;
    if (engine::Text* t = timerText.Get()) t->SetText(LevelLabels::Digits(timer, 3));
    if (engine::Text* t = scoreText.Get()) t->SetText(LevelLabels::Digits(score, 7));
    PlaySoundFx(engine(), countingSound, countingSoundVolume);
    // Worked out anew at each step, because the frame time varies.
    wait = countingSpeed * time().deltaTime;
  }
}

void GameFinishDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameFinishDialog>("GameFinishDialog")
      .Field("scoreText", &GameFinishDialog::scoreText)
      .Field("timerText", &GameFinishDialog::timerText)
      .Field("nextBtn", &GameFinishDialog::nextBtn)
      .Field("buttonsPanel", &GameFinishDialog::buttonsPanel)
      .Field("countingSound", &GameFinishDialog::countingSound)
      .Field("countingSoundVolume", &GameFinishDialog::countingSoundVolume)
      .Field("countingSpeed", &GameFinishDialog::countingSpeed)
      .Field("score", &GameFinishDialog::score)
      .Field("timer", &GameFinishDialog::timer);
}

}  // namespace game
