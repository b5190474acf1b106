#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

inline constexpr const char* kLoadingDialogPath = "Prefabs/Dialogs/LoadingDialog";

// The waiting dialog: a plain BaseDialog with a turning spinner over "Loading...".
void BuildLoadingDialogTemplate(engine::GameObject& root);

}  // namespace game
