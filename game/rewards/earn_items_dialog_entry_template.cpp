/*
 * Lays out one entry of the row, whose "Gift" and "Amount" children EarnItemsDialog::LoadEarnItems
 * finds by name and fills.
 */
#include "game/rewards/earn_items_dialog_entry_template.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {
constexpr float kEntrySize = 150;
}  // namespace

void BuildEarnItemsDialogEntryTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine());
  engine::RectTransform::Of(root).sizeDelta = {kEntrySize, kEntrySize};
  ui.Picture("Slot", root, "Art/Ui#ui/booster_slot", {104, 104}).raycastTarget = false;
  // The coin is a default: LoadEarnItems replaces it when the image library has an icon for the
  // kind.
  ui.Picture("Gift", root, "Art/Ui#ui/booster_Coin", {112, 112}).raycastTarget = false;
  ui.Caption("Amount", root, "", 34, {150, 44}, {0, -70}).raycastTarget = false;
}

}  // namespace game
