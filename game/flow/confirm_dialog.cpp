#include "game/flow/confirm_dialog.hpp"

#include <utility>

#include "engine/ui/text.hpp"

namespace game {

void ConfirmDialog::SetInfo(const std::string& title, const std::string& message,
                            std::function<void()> onAccept, std::function<void()> onCancel) {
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
  if (auto action = onCancelAction)
    action();
  else
    Close();
}

}  // namespace game
