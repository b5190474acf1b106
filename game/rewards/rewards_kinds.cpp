/*
 * Lists the object kinds of the rewards folder in one table, for the engine to register their
 * types and build their templates. An entry pairs a type's RegisterType with a prefab path and the
 * function that builds it, and leaves out what it does not have.
 */
#include "game/rewards/rewards_kinds.hpp"

#include "game/rewards/buy_boosters_dialog.hpp"
#include "game/rewards/buy_coins_dialog.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/buy_lives_dialog.hpp"
#include "game/rewards/buy_lives_wigdet.hpp"
#include "game/rewards/challenge_reward_item_template.hpp"
#include "game/rewards/coins_item.hpp"
#include "game/rewards/daily_award_video_widget.hpp"
#include "game/rewards/daily_challenge_dialog.hpp"
#include "game/rewards/daily_challenge_widget.hpp"
#include "game/rewards/daily_check_in_dialog.hpp"
#include "game/rewards/daily_check_in_widget.hpp"
#include "game/rewards/daily_feature_widget.hpp"
#include "game/rewards/daily_item.hpp"
#include "game/rewards/daily_pack.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "game/rewards/earn_items_dialog.hpp"
#include "game/rewards/earn_items_dialog_entry_template.hpp"
#include "game/rewards/lucky_wheel_dialog.hpp"
#include "game/rewards/lucky_wheel_item.hpp"
#include "game/rewards/lucky_wheel_widget.hpp"
#include "game/rewards/music_button.hpp"
#include "game/rewards/settings_dialog.hpp"
#include "game/rewards/shared_image_library.hpp"
#include "game/rewards/sound_button.hpp"

namespace game {

// A new component or dialog of this folder needs an entry here to be part of the returned list.
// The paths come from the classes' own constants, so that the code opening a prefab and this table
// use the same text.
std::span<const engine::ObjectKind> RewardsKinds() {
  // Three forms occur: a type alone, for components that are added to other objects, such as
  // MusicButton; a type with path and builder, for dialogs and widgets; and a null type with path
  // and builder, for templates that bring no type of their own. DailyFeatureWidget has no
  // template, being the base that LuckyWheelWidget names in its registration, and stands before
  // it.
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
      {&DailyItem::RegisterType, DailyItem::kPath, &DailyItem::BuildTemplate},
      {&DailyPack::RegisterType},
      {&DailyCheckInDialog::RegisterType, DailyCheckInDialog::kPath,
       &DailyCheckInDialog::BuildTemplate},
      {&DailyCheckInWidget::RegisterType, DailyCheckInWidget::kPath,
       &DailyCheckInWidget::BuildTemplate},
      {&DailyFeatureWidget::RegisterType},
      {&DailyChallengeWidget::RegisterType, DailyChallengeWidget::kPath,
       &DailyChallengeWidget::BuildTemplate},
      {&LuckyWheelWidget::RegisterType, LuckyWheelWidget::kPath, &LuckyWheelWidget::BuildTemplate},
      {&DailyAwardVideoWidget::RegisterType, DailyAwardVideoWidget::kPath,
       &DailyAwardVideoWidget::BuildTemplate},
      {nullptr, kChallengeRewardItemPath, &BuildChallengeRewardItemTemplate},
      {nullptr, kChallengeInfiniteLifeItemPath, &BuildChallengeInfiniteLifeItemTemplate},
      {&DailyChallengeDialog::RegisterType, DailyChallengeDialog::kPath,
       &DailyChallengeDialog::BuildTemplate},
      {&LuckyWheelItem::RegisterType},
      {&LuckyWheelDialog::RegisterType, LuckyWheelDialog::kPath, &LuckyWheelDialog::BuildTemplate},
  };
  // The span only points at the table, so the table has to be static; a local array would be gone
  // when the caller reads it.
  return kKinds;
}

}  // namespace game
