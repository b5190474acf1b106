#include "game/rewards/rewards_kinds.hpp"

#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/buy_lives_wigdet.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "game/rewards/earn_items_dialog.hpp"
#include "game/rewards/earn_items_dialog_entry_template.hpp"
#include "game/rewards/shared_image_library.hpp"

namespace game {

std::span<const engine::ObjectKind> RewardsKinds() {
  static constexpr engine::ObjectKind kKinds[] = {
      {&SharedImageLibrary::RegisterType},
      {&BuyCoinsWidget::RegisterType},
      {&BuyLivesWigdet::RegisterType},
      {&EarnItemDialog::RegisterType, EarnItemDialog::kPath, &EarnItemDialog::BuildTemplate},
      {&EarnItemsDialog::RegisterType, EarnItemsDialog::kPath, &EarnItemsDialog::BuildTemplate},
      {nullptr, EarnItemsDialog::kEntryPath, &BuildEarnItemsDialogEntryTemplate},
  };
  return kKinds;
}

}  // namespace game
