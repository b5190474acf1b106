/*
 * Holds the music while the game is paused and leads either back to play or out of the level.
 * Going on clears the pause flag in GameManager and closes. Leaving passes through a confirmation,
 * LeaveAccepted and perhaps an interstitial before ExitGame takes the life and starts the scene
 * change. Two flags guard that path: leaving_ from the moment of acceptance, exited_ once ExitGame
 * has run.
 */
#include "game/screens/pause_dialog.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/music_button.hpp"
#include "game/rewards/sound_button.hpp"
#include "game/screens/level_labels.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {
// Where the dialog leaves to.
constexpr const char* kLevelMapScene = "Level";
// The music and sound switches, side by side under the buttons.
constexpr float kSwitchesY = -140;
// Half the distance between the switches: they sit at x -65 and 65, so 130 apart.
constexpr float kSwitchStep = 65;
}  // namespace

void PauseDialog::Start() {
  BaseDialog::Start();
  PauseMusic(engine());
}

void PauseDialog::Close() {
  // A second close returns here, so the music is resumed once per dialog.
  if (isClosing()) return;
  BaseDialog::Close();
  ResumeMusic(engine());
}

void PauseDialog::OnContinueButtonPressed() {
  // The back, main and pause keys come through here as well, so leaving_ also stops them from
  // resuming play during the ad or the fade.
  if (isClosing() || leaving_) return;
  if (GameManager* gm = GameManager::Instance) gm->isPauseGame = false;
  Close();
}

void PauseDialog::OnExitButtonPressed() {
  BaseScene* scene = parentScene.Get();
  // leaving_ is set only on acceptance, so a player who backs out of the confirmation can still
  // use this dialog.
  if (!scene || isClosing() || leaving_) return;
  const char* message =
      LevelLabels::IsDailyChallengeLevel() ? kLeaveChallengeMessage : kLeaveMessage;
  // The confirmation may outlive this dialog, so its callback holds a handle and does nothing once
  // the dialog is gone.
  engine::Handle<PauseDialog> self(this);
  scene->OpenDialog<ConfirmDialog>(
      kQuitLevelDialog,
      [self, message](ConfirmDialog& confirm) {
        confirm.SetInfo(
            kLeaveTitle, message,
            [self] {
              if (PauseDialog* pause = self.Get()) pause->LeaveAccepted();
            },
            nullptr);
      },
      true, BaseScene::kDialogBackdrop);
}

void PauseDialog::LeaveAccepted() {
  // Accepting twice (a second tap during the ad or the fade) leaves once and costs one life.
  if (leaving_) return;
  leaving_ = true;
  const GameManager* gm = GameManager::Instance;
  const engine::Handle<PauseDialog> self(this);
  // A true answer means the interstitial has taken over and ExitGame is left to its callback. On
  // false, or without a GameManager, the level is left at once.
  if (gm && gm->ShowEndOfLevelInterstitial(VelzoAdPosition::POSITION_IN_GAME, "ExitGame", [self] {
        if (PauseDialog* pause = self.Get()) pause->ExitGame();
      }))
    return;
  ExitGame();
}

void PauseDialog::ExitGame() {
  // leaving_ cannot serve here, as LeaveAccepted has already set it before calling. ExitGame can
  // also be called by name, without going through LeaveAccepted.
  if (exited_) return;
  exited_ = true;
  GameManager* gm = GameManager::Instance;
  if (gm && LevelLabels::IsDailyChallengeLevel()) gm->gameState = GameState::Home;
  if (gm && gm->livesSystem) gm->livesSystem->RemoveLife();
  if (auto* transition = GetComponent<SceneTransition>())
    transition->PerformTransition();
  else
    log().Error("pause dialog: no scene change to leave by");
  // The flag belongs to GameManager and not to this dialog, so each way out has to clear it.
  if (gm) gm->isPauseGame = false;
}

void PauseDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<PauseDialog>("PauseDialog")
      .Base<BaseDialog>()
      .Op("OnContinueButtonPressed", &PauseDialog::OnContinueButtonPressed)
      .Op("OnExitButtonPressed", &PauseDialog::OnExitButtonPressed)
      .Op("ExitGame", &PauseDialog::ExitGame);
}

void PauseDialog::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<PauseDialog>();
  root.AddComponent<SceneTransition>().scene = kLevelMapScene;
  engine::GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, "Paused", 215);
  dialog.mainButton =
      &ui.LongButton("ContinueButton", panel, "green", "Continue", {0, 85},
                     InterfacePieces::Calling(dialog, &PauseDialog::OnContinueButtonPressed))
           .gameObject();
  ui.LongButton("LeaveButton", panel, "red", "Leave", {0, -30},
                InterfacePieces::Calling(dialog, &PauseDialog::OnExitButtonPressed));
  // Music and sound switched without leaving the level.
  MusicButton::Build(panel, {-kSwitchStep, kSwitchesY});
  // Mirrors the music switch about the centre line, at the same height.
  SoundButton::Build(panel, {kSwitchStep, kSwitchesY});
}

}  // namespace game
