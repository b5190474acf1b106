#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The confirmation dialogs: ConfirmDialog's own and the three built like it, which differ only
// in their buttons. Each is laid out for the 1280x720 interface from the UiMenu and Ui atlases.
inline constexpr const char* kConfirmDialogPath = "Prefabs/Dialogs/ConfirmDialog";
inline constexpr const char* kQuitLevelDialogPath = "Prefabs/Dialogs/QuitLevelDialog";
inline constexpr const char* kStartGameDialogPath = "Prefabs/Dialogs/StartGameDialog";
inline constexpr const char* kRateDialogPath = "Prefabs/Dialogs/RateDialog";

void BuildConfirmDialogTemplate(engine::GameObject& root);    // "Yes" / "No"
void BuildQuitLevelDialogTemplate(engine::GameObject& root);  // "Leave" / "Stay"
void BuildStartGameDialogTemplate(engine::GameObject& root);  // "Get it" / "No thanks"
void BuildRateDialogTemplate(engine::GameObject& root);       // "Rate" / "Later"

}  // namespace game
