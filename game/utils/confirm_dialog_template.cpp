/*
 * Lays out the confirmation dialogs in code: the public builders pass their captions and button
 * looks to one shared Build. Build puts a ConfirmDialog on the root, creates the panel, message
 * and buttons below it, and stores them in the component's fields. Title and message are created
 * empty, so their words have to be set later through those fields.
 */
#include "game/utils/confirm_dialog_template.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

// What differs between the dialogs. A look is the end of a sprite name: LongButton turns "green"
// into "Art/Ui#ui/btn_long_green".
struct ConfirmLook {
  const char* acceptCaption;
  const char* acceptLook;
  const char* cancelCaption;
  const char* cancelLook;
};

// The panel and its message box; the buttons sit along the panel's bottom.
constexpr engine::Vec2 kPanelSize{720, 480};
constexpr float kTitleY = 215;
constexpr int kMessageSize = 30;
constexpr engine::Vec2 kMessageBox{600, 220};
constexpr engine::Vec2 kMessageAt{0, 25};
// The two buttons stand 300 apart; at LongButton's fallback width of 260 that leaves a gap of 40
// between them.
constexpr engine::Vec2 kAcceptAt{150, -160};
constexpr engine::Vec2 kCancelAt{-150, -160};

void Build(engine::GameObject& root, const ConfirmLook& look) {
  InterfacePieces ui(root.engine());
  InterfacePieces::DialogRoot(root);
  // Added before the buttons, because their click handlers are bound to this component.
  auto& dialog = root.AddComponent<ConfirmDialog>();
  // Frame fills this in before it returns, so it is set by the time the dialog takes it.
  engine::Text* title = nullptr;
  engine::GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", kPanelSize, "", kTitleY, &title);
  engine::Text& message = ui.Label("Message", panel, "", kMessageSize, kMessageBox, kMessageAt);
  dialog.tileText = title;
  dialog.messageText = &message;
  dialog.mainButton =
      &ui.LongButton("AcceptButton", panel, look.acceptLook, look.acceptCaption, kAcceptAt,
                     InterfacePieces::Calling(dialog, &ConfirmDialog::OnAcceptButtonPressed))
           .gameObject();
  dialog.backButton =
      &ui.LongButton("CancelButton", panel, look.cancelLook, look.cancelCaption, kCancelAt,
                     InterfacePieces::Calling(dialog, &ConfirmDialog::OnCancelButtonPressed))
           .gameObject();
}

}  // namespace

void BuildConfirmDialogTemplate(engine::GameObject& root) {
  Build(root, {"Yes", "green", "No", "red"});
}

// Accepting means leaving the level here, so the colours are the reverse of the plain dialog's:
// red on accept, green on cancel.
void BuildQuitLevelDialogTemplate(engine::GameObject& root) {
  Build(root, {"Leave", "red", "Stay", "green"});
}

void BuildStartGameDialogTemplate(engine::GameObject& root) {
  Build(root, {"Get it", "green", "No thanks", "blue"});
}

void BuildRateDialogTemplate(engine::GameObject& root) {
  Build(root, {"Rate", "yellow", "Later", "blue"});
}

}  // namespace game
