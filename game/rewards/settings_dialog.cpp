/*
 * Runs the settings dialog and builds its template. The switches store a value and then call
 * UpdateButtons, which reads all values back and sets the pictures, so the store and the screen
 * agree. A hidden tap sequence turns on debug mode and its panel, whose two actions change the
 * player's data and leave for the home scene through GoHome. Once that has begun, leaving_ stops
 * both actions from running again.
 */
#include "game/rewards/settings_dialog.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/sounds_manager.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "game/utils/transition.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

// Loaded after the player's data was changed in bulk, so the game goes on from a freshly loaded
// scene.
constexpr const char* kHomeScene = "Home";

// A key that is not stored reads as off.
bool Stored(const char* key) {
  return GamePlayerPrefs::GetInt(key, 0) == 1;
}

// Does nothing when the swapper is not set or already gone.
void Show(const engine::Handle<SpriteSwapper>& swapper, bool on, bool resize) {
  if (SpriteSwapper* s = swapper.Get()) s->SetEnabled(on, resize);
}

}  // namespace

void SettingsDialog::Start() {
  BaseDialog::Start();
  UpdateButtons();
  // The template leaves the panel hidden; it is shown at once when debug mode was turned on
  // earlier in the run.
  if (engine::GameObject* panel = debugPanel.Get()) panel->SetActive(GameManager::isDebugMode);
}

void SettingsDialog::UpdateButtons() {
  Show(soundButton, Stored(K::SoundEnabled), false);
  Show(musicButton, Stored(K::MusicEnabled), false);
  // One stored value drives two switches that show opposite states: 1 lights the joystick, 0 or no
  // value lights the direction buttons.
  const bool joystick = Stored(K::JoystickMode);
  Show(joystickModeBtn, joystick, true);
  Show(directionModeBtn, !joystick, true);
}

void SettingsDialog::OnMusicButtonPressed() {
  // Switched on from here, the menus' track is asked for, whereas MusicButton asks for the level's
  // own track during a level.
  SoundsManager::UpdateMusicStatus(Stored(K::MusicEnabled) ? 0 : 1, kMenuMusic);
  UpdateButtons();
}

void SettingsDialog::OnSoundButtonPressed() {
  SoundsManager::UpdateSoundStatus(Stored(K::SoundEnabled) ? 0 : 1);
  UpdateButtons();
}

void SettingsDialog::OnJoystickButtonPressed() {
  // Sets a fixed value rather than toggling, so pressing the mode already chosen changes nothing.
  GamePlayerPrefs::SetInt(K::JoystickMode, 1);
  UpdateButtons();
}

void SettingsDialog::OnDirectionButtonPressed() {
  GamePlayerPrefs::SetInt(K::JoystickMode, 0);
  UpdateButtons();
}

void SettingsDialog::OnRateButtonPressed() {
  // Without the platform bridge the press has no effect.
  if (VelzoGame* sdk = VelzoGame::instance) sdk->RateUs();
}

void SettingsDialog::OnExitButtonPressed() {
  if (VelzoGame* sdk = VelzoGame::instance)
    sdk->ShowExitAd(nullptr);
  else
    engine().RequestQuit();  // no bridge, no offer: the game ends now
}

void SettingsDialog::OnDebugPanel1Pressed() {
  // Areas 1, 3 and 4 only count; the check is made in OnDebugPanel2Pressed, so the sequence has to
  // end on area 2.
  ++panelDebug1;
}

void SettingsDialog::OnDebugPanel2Pressed() {
  ++panelDebug2;
  // All four counts must match exactly. One tap too many on an area passes its number, and nothing
  // in these handlers counts back down.
  if (panelDebug1 != debugTaps1 || panelDebug2 != debugTaps2 || panelDebug3 != debugTaps3 ||
      panelDebug4 != debugTaps4)
    return;
  // A static flag, so it outlasts this dialog, and the next settings dialog shows the panel from
  // its Start.
  GameManager::isDebugMode = true;
  if (engine::GameObject* panel = debugPanel.Get()) panel->SetActive(true);
  log().Info("settings: debug mode on for the rest of the run");
}

void SettingsDialog::OnDebugPanel3Pressed() {
  ++panelDebug3;
}

void SettingsDialog::OnDebugPanel4Pressed() {
  ++panelDebug4;
}

void SettingsDialog::OnUnlockAllLevelsButtonPressed() {
  if (leaving_) return;
  // With a worldNumber of 5 this is 3: world 3 is stored as reached, and worlds 1, 2 and 3 each
  // get unlockedLevel under their own key.
  const int worlds = GameConfig::worldNumber - 2;
  GamePlayerPrefs::SetInt(K::WorldReached, worlds);
  for (int w = 1; w <= worlds; ++w)
    GamePlayerPrefs::SetInt(std::string(K::WorldLevelReached) + std::to_string(w), unlockedLevel);
  GoHome();
}

void SettingsDialog::OnResetAllDataButtonPressed() {
  BaseScene* scene = parentScene.Get();
  if (leaving_) return;
  // Without a scene or a confirm template the question cannot be asked, and the data is not
  // deleted unasked.
  if (!scene || !engine().templates().Has(kConfirmDialog)) {
    log().Error("settings: nothing to ask with; the data stays");
    return;
  }
  // The answer comes later, when either dialog may be gone. Handles are captured instead of
  // pointers, and each is checked before use.
  const engine::Handle<SettingsDialog> self(this);
  scene->OpenDialog<ConfirmDialog>(
      kConfirmDialog,
      [self](ConfirmDialog& confirm) {
        const engine::Handle<ConfirmDialog> asked(&confirm);
        confirm.SetInfo(
            kResetTitle, kResetMessage,
            [self, asked] {
              // The question closes first, since the reset then leaves the scene.
              if (ConfirmDialog* c = asked.Get()) c->Close();
              if (SettingsDialog* s = self.Get()) s->ResetAllData();
            },
            nullptr);
      },
      true, BaseScene::kDialogBackdrop);
}

void SettingsDialog::ResetAllData() {
  // Checked again here, because leaving may have begun while the question was open.
  if (leaving_) return;
  GamePlayerPrefs::DeleteAll();
  const GameManager* gm = GameManager::Instance;
  // Must follow DeleteAll, which would otherwise wipe the values set up here.
  if (GameConfig* config = gm ? gm->gameConfig.Get() : nullptr)
    config->InitGameDate();
  else
    log().Error("settings: no game configuration; the first-start values wait for the next start");
  GoHome();
}

void SettingsDialog::GoHome() {
  // Set before the transition starts, so a second press during the fade is ignored.
  leaving_ = true;
  Transition::LoadLevel(engine(), kHomeScene, leaveFadeSeconds, engine::Color::Black());
}

void SettingsDialog::OnCloseButtonPressed() {
  Close();
}

void SettingsDialog::RegisterType(engine::TypeRegistry& types) {
  // The tap counters are registered as fields and the handlers as operations, so both can be
  // reached by name.
  types.Register<SettingsDialog>("SettingsDialog")
      .Base<BaseDialog>()
      .Field("debugPanel", &SettingsDialog::debugPanel)
      .Field("panelDebug1", &SettingsDialog::panelDebug1)
      .Field("panelDebug2", &SettingsDialog::panelDebug2)
      .Field("panelDebug3", &SettingsDialog::panelDebug3)
      .Field("panelDebug4", &SettingsDialog::panelDebug4)
      .Op("OnMusicButtonPressed", &SettingsDialog::OnMusicButtonPressed)
      .Op("OnSoundButtonPressed", &SettingsDialog::OnSoundButtonPressed)
      .Op("OnJoystickButtonPressed", &SettingsDialog::OnJoystickButtonPressed)
      .Op("OnDirectionButtonPressed", &SettingsDialog::OnDirectionButtonPressed)
      .Op("OnRateButtonPressed", &SettingsDialog::OnRateButtonPressed)
      .Op("OnExitButtonPressed", &SettingsDialog::OnExitButtonPressed)
      .Op("OnDebugPanel1Pressed", &SettingsDialog::OnDebugPanel1Pressed)
      .Op("OnDebugPanel2Pressed", &SettingsDialog::OnDebugPanel2Pressed)
      .Op("OnDebugPanel3Pressed", &SettingsDialog::OnDebugPanel3Pressed)
      .Op("OnDebugPanel4Pressed", &SettingsDialog::OnDebugPanel4Pressed)
      .Op("OnUnlockAllLevelsButtonPressed", &SettingsDialog::OnUnlockAllLevelsButtonPressed)
      .Op("OnResetAllDataButtonPressed", &SettingsDialog::OnResetAllDataButtonPressed)
      .Op("OnCloseButtonPressed", &SettingsDialog::OnCloseButtonPressed);
}

namespace {

// A round switch with its two pictures and a caption under it.
SpriteSwapper& Switch(InterfacePieces& ui, engine::GameObject& parent, const char* name,
                      const char* caption, const std::string& on, const std::string& off,
                      engine::Vec2 at, std::function<void()> onClick) {
  // Starts with the "on" picture; UpdateButtons picks the right one when the dialog starts.
  engine::Button& button = ui.PictureButton(name, parent, "Art/Ui#ui/" + on, {100, 100}, at);
  button.onClick.AddListener(std::move(onClick));
  auto& swapper = button.gameObject().AddComponent<SpriteSwapper>();
  auto& sprites = parent.engine().ModuleOrCreate<engine::RenderModule>().sprites();
  swapper.enabledSprite = sprites.Find("Art/Ui#ui/" + on);
  swapper.disabledSprite = sprites.Find("Art/Ui#ui/" + off);
  // The caption takes no pointer hits, so it does not widen the switch's press area.
  ui.Label("Caption", button.gameObject(), caption, 24, {160, 34}, {0, -70}).raycastTarget = false;
  return swapper;
}

// A tap area nobody sees.
void HiddenArea(InterfacePieces& ui, engine::GameObject& parent, const char* name, engine::Vec2 at,
                std::function<void()> onClick) {
  engine::GameObject& area = ui.Element(name, parent, {90, 90}, at);
  // Fully transparent, but still an Image, which gives the button a surface for taps to land on.
  area.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  auto& button = area.AddComponent<engine::Button>();
  button.onClick.AddListener(std::move(onClick));
  button.navigable = false;  // a secret for the fingers, not a stop for the arrows
}

}  // namespace

void SettingsDialog::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<SettingsDialog>();
  // Captures the dialog by reference and is used only inside this function, to bind each button to
  // one of the dialog's handlers.
  const auto call = [&dialog](void (SettingsDialog::*op)()) {
    return InterfacePieces::Calling(dialog, op);
  };
  engine::GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, "Settings", 215);
  // The hidden areas lie under everything else, in the panel's four corners.
  HiddenArea(ui, panel, "DebugArea1", {-300, 170}, call(&SettingsDialog::OnDebugPanel1Pressed));
  HiddenArea(ui, panel, "DebugArea2", {300, -190}, call(&SettingsDialog::OnDebugPanel2Pressed));
  HiddenArea(ui, panel, "DebugArea3", {-300, -190}, call(&SettingsDialog::OnDebugPanel3Pressed));
  // Set further in than the others, as the close button is at {320, 200}: 90 units wide, this area
  // covers x 185 to 275, while at 300 it would reach 345 and lie under that button.
  HiddenArea(ui, panel, "DebugArea4", {230, 170}, call(&SettingsDialog::OnDebugPanel4Pressed));

  engine::Button& close = ui.IconButton("CloseButton", panel, "Art/Ui#ui/btn_close", {320, 200},
                                        call(&SettingsDialog::OnCloseButtonPressed));
  // The back action works through the close button.
  dialog.backButton = &close.gameObject();

  ui.Label("Sounds", panel, "Sounds", 28, {200, 40}, {-170, 150}).raycastTarget = false;
  // Switch returns the swapper, not the button, because the dialog only needs to change the
  // picture later.
  dialog.musicButton = &Switch(ui, panel, "MusicButton", "Music", "btn_music_on", "btn_music_off",
                               {-230, 70}, call(&SettingsDialog::OnMusicButtonPressed));
  dialog.soundButton = &Switch(ui, panel, "SoundButton", "Sound", "btn_sound_on", "btn_sound_off",
                               {-110, 70}, call(&SettingsDialog::OnSoundButtonPressed));
  ui.Label("Controls", panel, "Controls", 28, {200, 40}, {170, 150}).raycastTarget = false;
  dialog.joystickModeBtn =
      &Switch(ui, panel, "JoystickButton", "Stick", "btn_joystick", "btn_joystick_off", {110, 70},
              call(&SettingsDialog::OnJoystickButtonPressed));
  dialog.directionModeBtn =
      &Switch(ui, panel, "DirectionButton", "Buttons", "btn_arrows", "btn_arrows_off", {230, 70},
              call(&SettingsDialog::OnDirectionButtonPressed));

  ui.LongButton("RateButton", panel, "yellow", "Rate us", {-150, -110},
                call(&SettingsDialog::OnRateButtonPressed));
  ui.LongButton("ExitButton", panel, "red", "Exit game", {150, -110},
                call(&SettingsDialog::OnExitButtonPressed));

  // The developer's panel, under the dialog.
  engine::GameObject& debug = ui.Element("DebugPanel", root, {640, 100}, {0, -300});
  ui.LongButton("UnlockAllLevelsButton", debug, "purple", "Unlock all", {-150, 0},
                call(&SettingsDialog::OnUnlockAllLevelsButtonPressed));
  ui.LongButton("ResetAllDataButton", debug, "orange", "Reset data", {150, 0},
                call(&SettingsDialog::OnResetAllDataButtonPressed));
  // Hidden until Start finds debug mode on or the tap sequence is completed.
  debug.SetActive(false);
  dialog.debugPanel = &debug;
}

}  // namespace game
