#pragma once

#include "engine/core/handle.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class SpriteSwapper;

// The settings ("Prefabs/Dialogs/SettingsDialog"): music and sound effects on and off, the
// touch controls (on-screen stick or direction buttons), the rate page and the way out of the
// game through the exit offer. Every switch is stored at once and its picture follows the
// stored value. Four hidden tap areas, pressed in the right counts, unlock the developer's
// panel (all levels open; all data reset, after asking).
class SettingsDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/SettingsDialog";
  static constexpr const char* kConfirmDialog = "Prefabs/Dialogs/ConfirmDialog";
  static constexpr const char* kMenuMusic = "MainMenu";
  static constexpr const char* kResetTitle = "Reset all data";
  static constexpr const char* kResetMessage =
      "All progress, coins and boosters will be lost. Reset?";

  // The taps on each hidden area that unlock the developer's panel; the check is made on a tap
  // of area 2, so its count is the last one reached.
  int debugTaps1 = 3;
  int debugTaps2 = 2;
  int debugTaps3 = 1;
  int debugTaps4 = 4;
  // The level reached in every world when all levels are unlocked.
  int unlockedLevel = 29;
  // Seconds of the fade to black before the home screen.
  float leaveFadeSeconds = 1;

  // Editor values.
  engine::Handle<SpriteSwapper> musicButton;
  engine::Handle<SpriteSwapper> soundButton;
  engine::Handle<SpriteSwapper> joystickModeBtn;
  engine::Handle<SpriteSwapper> directionModeBtn;
  engine::Handle<engine::GameObject> debugPanel;

  // Run time: taps on the hidden areas.
  int panelDebug1 = 0;
  int panelDebug2 = 0;
  int panelDebug3 = 0;
  int panelDebug4 = 0;

  void OnMusicButtonPressed();
  void OnSoundButtonPressed();
  void OnJoystickButtonPressed();
  void OnDirectionButtonPressed();
  void OnRateButtonPressed();
  void OnExitButtonPressed();
  void OnDebugPanel1Pressed();
  void OnDebugPanel2Pressed();
  void OnDebugPanel3Pressed();
  void OnDebugPanel4Pressed();
  void OnUnlockAllLevelsButtonPressed();
  // Asks first; only a yes deletes.
  void OnResetAllDataButtonPressed();
  // Deletes every stored value, writes the first-start values again and goes home.
  void ResetAllData();
  void OnCloseButtonPressed();

  // Shows the four switches as they are stored.
  void UpdateButtons();

  void Start() override;

 private:
  void GoHome();
  bool leaving_ = false;
};

}  // namespace game
