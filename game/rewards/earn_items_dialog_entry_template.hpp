#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// One entry of the several-rewards dialog's row ("Prefabs/Dialogs/EarnItemsDialogEntry"): a
// slot, the reward's icon ("Gift") and its amount ("Amount").
void BuildEarnItemsDialogEntryTemplate(engine::GameObject& root);

}  // namespace game
