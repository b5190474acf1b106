#pragma once

namespace engine {
class Engine;
}

namespace game {

// Resource paths of the templates below.
inline constexpr const char* kConfirmDialogPath = "Prefabs/Dialogs/ConfirmDialog";
inline constexpr const char* kQuitLevelDialogPath = "Prefabs/Dialogs/QuitLevelDialog";
inline constexpr const char* kStartGameDialogPath = "Prefabs/Dialogs/StartGameDialog";
inline constexpr const char* kRateDialogPath = "Prefabs/Dialogs/RateDialog";
inline constexpr const char* kLoadingDialogPath = "Prefabs/Dialogs/LoadingDialog";
inline constexpr const char* kScreenFadeInEffectPath = "Prefabs/Effects/ScreenFadeInEffect";
inline constexpr const char* kSoundObjectPath = "Utils/SoundObject";

// Registers the interface's templates: the confirmation dialogs (ConfirmDialog and the
// QuitLevel, StartGame and Rate dialogs that are built like it), the waiting dialog
// (LoadingDialog, a spinner), the toast ("Utils/ToastMessage"), the check-point fade-in
// effect and the sound manager's pooled player ("Utils/SoundObject"). The dialogs are laid out
// for the 1280x720 interface from the UiMenu and Ui atlases.
void RegisterInterfaceTemplates(engine::Engine& engine);

// Makes the long-lived "SoundsManager" object of the start-up scene: the sound pool (its
// players under the manager's own object) and the SoundsManager with every clip of "Audio/"
// (mods included), kept across scene loads. A second call makes a copy that removes itself.
void BuildSoundsManagerObject(engine::Engine& engine);

}  // namespace game
