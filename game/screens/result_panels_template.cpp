/*
 * Builds the two hidden result panels, one for a completed level and one for a lost one, from
 * shared pieces: a darkened backdrop with a frame, and a row of three buttons. The builders store
 * the changing labels and button groups in the panel components, which drive them later. The
 * buttons hold no scene; each click looks up the current one and logs a warning if there is none.
 */
#include "game/screens/result_panels_template.hpp"

#include <functional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/i_game_scene.hpp"
#include "game/screens/game_finish_dialog.hpp"
#include "game/screens/game_over_dialog.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {

using engine::GameObject;

// The panels darken the level behind them as the dialogs do.
// A button's way on through the game scene's controller: `operation` (named for the log).
std::function<void()> CallGameScene(engine::Engine& engine, void (IGameScene::*operation)(),
                                    const char* name) {
  // The engine is captured by reference and must outlive the button. `name` is kept as a bare
  // pointer, so pass a string literal, as the callers do.
  return [&engine, operation, name] {
    if (IGameScene* scene = IGameScene::Find(engine))
      (scene->*operation)();
    else
      engine.log().Warn(std::string("result panel: no game scene to ") + name);
  };
}

std::function<void()> LeaveToLevelMap(engine::Engine& engine) {
  return [&engine] {
    // The transition is looked for on the scene controller's object, not on the panel. A missing
    // scene and a missing transition end in the same warning.
    IGameScene* scene = IGameScene::Find(engine);
    auto* transition = scene ? scene->component().GetComponent<SceneTransition>() : nullptr;
    if (transition)
      transition->PerformTransition();
    else
      engine.log().Warn("result panel: the game scene has no scene change to the level map");
  };
}

// A full-screen panel over a darkened level, with the frame and title; answers the frame.
GameObject& PanelRoot(InterfacePieces& ui, GameObject& root, const std::string& title) {
  engine::RectTransform::Of(root).Stretch();
  auto& backdrop = root.AddComponent<engine::Image>();
  // Colour channels run from 0 to 1, so the dialogs' backdrop value is divided by its scale. Using
  // the same constant keeps panels and dialogs equally dark.
  backdrop.color = {0, 0, 0, BaseScene::kDialogBackdrop / BaseScene::kAlphaScale};
  return ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, title, 215);
}

// Home, retry and next along the bottom of the frame; answers the panel holding them.
GameObject& Buttons(InterfacePieces& ui, engine::Engine& engine, GameObject& frame,
                    engine::Handle<GameObject>& nextBtn) {
  // The buttons stand 180 apart at -180, 0 and 180. The row is returned for the caller to store,
  // while the next button goes straight into the handle passed in, so a panel can control it
  // separately.
  GameObject& buttons = ui.Element("ButtonsPanel", frame, {600, 110}, {0, -150});
  ui.IconButton("HomeButton", buttons, "Art/Ui#ui/btn_home", {-180, 0}, LeaveToLevelMap(engine));
  ui.IconButton("RetryButton", buttons, "Art/Ui#ui/btn_retry", {0, 0},
                CallGameScene(engine, &IGameScene::RestartGame, "RestartGame"));
  nextBtn = &ui.IconButton("NextButton", buttons, "Art/Ui#ui/btn_next", {180, 0},
                           CallGameScene(engine, &IGameScene::NextLevel, "NextLevel"))
                 .gameObject();
  return buttons;
}

void BuildGameFinishPanel(engine::Engine& engine, GameObject& canvas) {
  InterfacePieces ui(engine, InterfacePieces::MissingArt::kGreyed);
  GameObject& root = engine.CreateGameObject("GameFinishDialog", &canvas.transform());
  // Switched off before the component is added, so the panel is not live while its fields are
  // still unset.
  root.SetActive(false);
  auto& panel = root.AddComponent<GameFinishDialog>();
  GameObject& frame = PanelRoot(ui, root, "Level Complete");
  ui.Sized("TimerIcon", frame, "Art/Ui#ui/hud_icon_timer", {56, 56}, {-170, 90}).raycastTarget =
      false;
  ui.Label("TimeCaption", frame, "Time left", 30, {220, 50}, {-20, 90});
  panel.timerText = &ui.Label("Timer", frame, "000", 40, {160, 56}, {190, 90});
  ui.Sized("ScoreIcon", frame, "Art/Ui#ui/hud_icon_score", {56, 56}, {-170, 10}).raycastTarget =
      false;
  ui.Label("ScoreCaption", frame, "Score", 30, {220, 50}, {-20, 10});
  panel.scoreText = &ui.Label("Score", frame, "0000000", 40, {220, 56}, {190, 10});
  // One call fills both fields: nextBtn through the reference and buttonsPanel from the result.
  panel.buttonsPanel = &Buttons(ui, engine, frame, panel.nextBtn);
}

void BuildGameOverPanel(engine::Engine& engine, GameObject& canvas) {
  InterfacePieces ui(engine, InterfacePieces::MissingArt::kGreyed);
  GameObject& root = engine.CreateGameObject("GameOverDialog", &canvas.transform());
  root.SetActive(false);
  auto& panel = root.AddComponent<GameOverDialog>();
  GameObject& frame = PanelRoot(ui, root, "Level Failed");
  ui.Sized("Heart", frame, "Art/Ui#ui/hud_heart_on", {90, 90}, {-70, 70}).raycastTarget = false;
  panel.livesText = &ui.Label("Lives", frame, "00", 56, {160, 90}, {50, 70});
  // Has the same size and place as the button row, so the message and the buttons are meant to
  // take turns. The message starts hidden.
  GameObject& over = ui.Element("GameOverPanel", frame, {600, 110}, {0, -150});
  ui.Label("Message", over, "Game Over", 48, {600, 80});
  over.SetActive(false);
  panel.gameOverPanel = &over;
  panel.buttonsPanel = &Buttons(ui, engine, frame, panel.nextBtn);
}

}  // namespace

void BuildResultPanelsTemplate(engine::Engine& engine, GameObject& canvas) {
  BuildGameFinishPanel(engine, canvas);
  BuildGameOverPanel(engine, canvas);
}

}  // namespace game
