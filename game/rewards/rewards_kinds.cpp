#include "game/rewards/rewards_kinds.hpp"

#include "game/rewards/buy_boosters_dialog.hpp"
#include "game/rewards/buy_coins_dialog.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/buy_lives_dialog.hpp"
#include "game/rewards/buy_lives_wigdet.hpp"
#include "game/rewards/coins_item.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "game/rewards/earn_items_dialog.hpp"
#include "game/rewards/earn_items_dialog_entry_template.hpp"
#include "game/rewards/music_button.hpp"
#include "game/rewards/settings_dialog.hpp"
#include "game/rewards/shared_image_library.hpp"
#include "game/rewards/sound_button.hpp"

namespace game {

std::span<const engine::ObjectKind> RewardsKinds() {
  static constexpr engine::ObjectKind kKinds[] = {
      {&SharedImageLibrary::RegisterType},
      {&BuyCoinsWidget::RegisterType},
      {&BuyLivesWigdet::RegisterType},
      {&EarnItemDialog::RegisterType, EarnItemDialog::kPath, &EarnItemDialog::BuildTemplate},
      {&EarnItemsDialog::RegisterType, EarnItemsDialog::kPath, &EarnItemsDialog::BuildTemplate},
      {nullptr, EarnItemsDialog::kEntryPath, &BuildEarnItemsDialogEntryTemplate},
      {&CoinsItem::RegisterType},
      {&BuyCoinsDialog::RegisterType, BuyCoinsDialog::kPath, &BuyCoinsDialog::BuildTemplate},
      {&BuyLivesDialog::RegisterType, BuyLivesDialog::kPath, &BuyLivesDialog::BuildTemplate},
      {&BuyBoostersDialog::RegisterType, BuyBoostersDialog::kPath,
       &BuyBoostersDialog::BuildTemplate},
      {&SettingsDialog::RegisterType, SettingsDialog::kPath, &SettingsDialog::BuildTemplate},
      {&MusicButton::RegisterType},
      {&SoundButton::RegisterType},
  };
  return kKinds;
}

}  // namespace game
