/*
 * Builds the waiting dialog on a given root: a framed panel holding a spinner and a message, with
 * BaseDialog supplying the dialog behaviour.
 */
#include "game/utils/loading_dialog_template.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/loading_circle.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kFrameSize{560, 360};
constexpr engine::Vec2 kSpinnerSize{80, 80};
constexpr engine::Vec2 kSpinnerAt{0, 30};
constexpr int kMessageSize = 30;
constexpr engine::Vec2 kMessageBox{480, 60};
constexpr engine::Vec2 kMessageAt{0, -70};
}  // namespace

void BuildLoadingDialogTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine());
  InterfacePieces::DialogRoot(root);
  root.AddComponent<BaseDialog>();
  engine::Image& frame = ui.Picture("Frame", root, "Art/UiMenu#ui_menu/panel_small", kFrameSize);
  engine::Image& spinner =
      ui.Picture("Spinner", frame.gameObject(), "Art/Ui#ui/spinner", kSpinnerSize, kSpinnerAt);
  // The spinner is decoration and should not catch touches.
  spinner.raycastTarget = false;
  // Left at its defaults, -30 degrees every 0.08 s, so a full turn takes about 0.96 s.
  spinner.gameObject().AddComponent<LoadingCircle>();
  ui.Label("Message", frame.gameObject(), "Loading...", kMessageSize, kMessageBox, kMessageAt);
}

}  // namespace game
