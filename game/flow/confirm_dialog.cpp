/*
 * Fills a two-button dialog with its texts and actions, and runs the matching action when a button
 * is pressed. SetInfo replaces both actions together, so an empty one clears what was set before.
 */
#include "game/flow/confirm_dialog.hpp"

#include <utility>

#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"

namespace game {

void ConfirmDialog::SetInfo(const std::string& title, const std::string& message,
                            std::function<void()> onAccept, std::function<void()> onCancel) {
  // A text that is not linked is skipped; the actions are set all the same.
  if (engine::Text* t = tileText.Get()) t->SetText(title);
  if (engine::Text* m = messageText.Get()) m->SetText(message);
  onAcceptAction = std::move(onAccept);
  onCancelAction = std::move(onCancel);
}

void ConfirmDialog::OnAcceptButtonPressed() {
  // A copy: the action may set new ones (SetInfo) while it runs.
  if (auto action = onAcceptAction) action();
}

void ConfirmDialog::OnCancelButtonPressed() {
  // Copied as in OnAcceptButtonPressed. An action that is set replaces the default close, so it
  // has to call Close() itself if the dialog should go.
  if (auto action = onCancelAction)
    action();
  else
    Close();
}

void ConfirmDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<ConfirmDialog>("ConfirmDialog")
      .Base<BaseDialog>()
      .Field("tileText", &ConfirmDialog::tileText)
      .Field("messageText", &ConfirmDialog::messageText)
      .Op("OnAcceptButtonPressed", &ConfirmDialog::OnAcceptButtonPressed)
      .Op("OnCancelButtonPressed", &ConfirmDialog::OnCancelButtonPressed);
}

}  // namespace game
