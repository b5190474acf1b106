/*
 * Draws a gift box of the check-in calendar and hands out its rewards. UpdateItem derives the look
 * from the check-in total and the opened mark, both held by PlayerInfoManager. A press goes from
 * OnButtonPressed to HandOut, which records one reward, asks for its dialog and is called again
 * from the callback with the next entry until the last is given. The paid count is kept outside
 * this object, so an interrupted box resumes after its last recorded reward.
 */
#include "game/rewards/daily_pack.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/rewards/check_in_calendar.hpp"
#include "game/rewards/reward_hand_out.hpp"
#include "game/rewards/reward_look.hpp"

namespace game {

namespace {

// Points into the configuration's own maps, so it is good only while that GameConfig lives.
struct BoxTable {
  const std::map<int, BoosterType>* kinds = nullptr;
  const std::map<int, int>* amounts = nullptr;
};

BoxTable TableOf(const GameConfig& config, int level) {
  switch (level) {
    case 1:
      return {&config.dailyBonusPack1Type, &config.dailyBonusPack1Amount};
    case 2:
      return {&config.dailyBonusPack2Type, &config.dailyBonusPack2Amount};
    default:
      return {&config.dailyBonusPack3Type, &config.dailyBonusPack3Amount};
  }
}

}  // namespace

int DailyPack::Threshold() const {
  // Level 2 gives 14 days; a gifLevel outside 1 to 3 gets the threshold of the nearest level.
  return CheckInCalendar::kDaysPerGiftBox * std::clamp(gifLevel, 1, 3);
}

bool DailyPack::IsReady() const {
  return PlayerInfoManager::GetTotalCheckInDays() >= Threshold() &&
         !PlayerInfoManager::HasReceiveCheckInGiftBox(gifLevel);
}

void DailyPack::UpdateItem() {
  const int threshold = Threshold();
  if (engine::Text* t = labelText.Get()) t->SetText(std::to_string(threshold) + " Days");
  const bool reached = PlayerInfoManager::GetTotalCheckInDays() >= threshold;
  const bool opened = PlayerInfoManager::HasReceiveCheckInGiftBox(gifLevel);
  // At 10 check-ins a level 2 box is gray, closed and without glow; at 14 it glows and loses the
  // gray; once opened the glow goes and the open picture shows at 0.8 size.
  reward_look::Show(lightBorder, reached && !opened);
  const std::shared_ptr<engine::Sprite>* closed[] = {&gifBox1Sprite, &gifBox2Sprite,
                                                     &gifBox3Sprite};
  const std::shared_ptr<engine::Sprite>* open[] = {&gifBox1OpenSprite, &gifBox2OpenSprite,
                                                   &gifBox3OpenSprite};
  const int index = std::clamp(gifLevel, 1, 3) - 1;
  if (engine::Image* icon = iconImage.Get()) {
    icon->material = reached ? spriteDefaultMaterial : uiGrayMaterial;
    icon->sprite = opened ? *open[index] : *closed[index];
    const float scale = opened ? kOpenedIconScale : 1;
    icon->transform().SetLocalScale({scale, scale, 1});
    if (icon->sprite) icon->SetNativeSize();
  }
  if (engine::Image* bg = bgImage.Get()) {
    bg->sprite = reached ? gifBoxBg2 : gifBoxBg1;
    if (bg->sprite) bg->SetNativeSize();
  }
}

void DailyPack::OnButtonPressed() {
  // The box stays ready between its rewards, so IsReady alone would let a second press start
  // another entry while one is still showing.
  if (handingOut_ || !IsReady()) return;
  // Entries count from 1: with one reward paid, the next is entry 2.
  HandOut(PlayerInfoManager::GetCheckInGiftBoxPaid(gifLevel) + 1);
}

void DailyPack::HandOut(int entry) {
  const GameConfig* config =
      GameManager::Instance ? GameManager::Instance->gameConfig.Get() : nullptr;
  if (!config) {
    log().Error("gift box: no game configuration; nothing to give");
    return;
  }
  const BoxTable table = TableOf(*config, gifLevel);
  const auto kind = table.kinds->find(entry);
  const auto amount = table.amounts->find(entry);
  // Tested before the paid count is written, so a missing entry is not recorded as given.
  if (kind == table.kinds->end() || amount == table.amounts->end()) {
    log().Error("gift box " + std::to_string(gifLevel) + ": no reward " + std::to_string(entry));
    return;
  }
  // Counted as given when its reward dialog is asked for, so a box left half-way gives each
  // reward once; opened with its last reward.
  PlayerInfoManager::SetCheckInGiftBoxPaid(gifLevel, entry);
  const bool last = entry >= kRewardsPerBox;
  if (last) PlayerInfoManager::ReceiveCheckInGiftBox(gifLevel);
  // Entries 1 and 2 set this, which blocks presses until entry 3 clears it.
  handingOut_ = !last;

  BaseScene* scene = nullptr;
  if (auto* dialog = gameObject().GetComponentInParent<BaseDialog>())
    scene = dialog->parentScene.Get();
  // The callback may come after this box is destroyed; the handle then answers null and the chain
  // stops, with the paid count already stored.
  const engine::Handle<DailyPack> self(this);
  RewardHandOut::Show(engine(), scene, kind->second, amount->second, [self, entry, last] {
    DailyPack* pack = self.Get();
    if (!pack || last) return;
    pack->HandOut(entry + 1);
  });
  // Earlier entries leave the look as it was, since only the last marks the box opened.
  if (last) UpdateItem();
}

void DailyPack::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyPack>("DailyPack")
      .Field("labelText", &DailyPack::labelText)
      .Field("iconImage", &DailyPack::iconImage)
      .Field("bgImage", &DailyPack::bgImage)
      .Field("lightBorder", &DailyPack::lightBorder)
      .Field("gifLevel", &DailyPack::gifLevel)
      .Property<bool>("isReady", [](const DailyPack& p) { return p.IsReady(); })
      .Op("UpdateItem", &DailyPack::UpdateItem)
      .Op("OnButtonPressed", &DailyPack::OnButtonPressed);
}

}  // namespace game
