#pragma once

#include "game/flow/base_dialog.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The game is paused (the music too): go on, or leave the level after a confirmation, which
// costs a life (or, in a daily challenge, the challenge).
class PauseDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/PauseDialog";
  static constexpr const char* kQuitLevelDialog = "Prefabs/Dialogs/QuitLevelDialog";
  static constexpr const char* kLeaveTitle = "Leave Level?";
  static constexpr const char* kLeaveMessage = "Leave level you will lose one life!";
  static constexpr const char* kLeaveChallengeMessage = "Leave level you will lose one challenge!";

  // Play goes on.
  void OnContinueButtonPressed();
  // Asks whether to leave; leaving may first show an interstitial.
  void OnExitButtonPressed();
  // Leaves the level: a life less, the scene change to the level map. Once per dialog (an ad
  // answer that comes twice does not cost a second life).
  void ExitGame();
  // The base close, then the music plays again.
  void Close() override;
  // Escape, Enter and P (and the gamepad's B, A and Start) all go back to play.
  void OnBackKey() override { OnContinueButtonPressed(); }
  void OnMainKey() override { OnContinueButtonPressed(); }
  void OnPauseKey() override { OnContinueButtonPressed(); }

  void Start() override;

 private:
  // The confirmation was accepted.
  void LeaveAccepted();

  bool leaving_ = false;
  bool exited_ = false;
};

}  // namespace game
