#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The yes-or-no dialog: a title, a message and two buttons. The opener fills it in with
// SetInfo from OpenDialog's onOpened. Made from "Prefabs/Dialogs/ConfirmDialog" and the
// confirmation dialogs built like it ("QuitLevelDialog", "StartGameDialog", "RateDialog").
class ConfirmDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Editor values.
  engine::Handle<engine::Text> tileText;  // the title
  engine::Handle<engine::Text> messageText;

  std::function<void()> onAcceptAction;
  std::function<void()> onCancelAction;

  // Sets both texts and both actions (either action may be empty).
  void SetInfo(const std::string& title, const std::string& message, std::function<void()> onAccept,
               std::function<void()> onCancel);
  // Runs the accept action; it closes the dialog itself when it wants to.
  void OnAcceptButtonPressed();
  // Runs the cancel action when there is one; without one, closes the dialog.
  void OnCancelButtonPressed();
};

}  // namespace game
