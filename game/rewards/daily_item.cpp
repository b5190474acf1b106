/*
 * Fills one cell of the check-in calendar and builds the template for it. BuildTemplate makes the
 * pieces and loads the pictures, Awake keeps the ordinary background, and SetDays stores the day
 * and calls UpdateItem, which combines today's date, the player's check-ins and the game
 * configuration into what the cell shows. UpdateItem can be called again whenever the date or the
 * check-ins change. Awake has to run before it, because the ordinary background is known only from
 * there.
 */
#include "game/rewards/daily_item.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/rewards/check_in_calendar.hpp"
#include "game/rewards/reward_look.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

constexpr engine::Vec2 kCellSize{120, 140};

std::shared_ptr<engine::Sprite> Art(engine::Engine& engine, const std::string& reference) {
  return engine.ModuleOrCreate<engine::RenderModule>().sprites().Find(reference);
}

}  // namespace

void DailyItem::Awake() {
  // Read before the first UpdateItem: once today's background is on the image, the ordinary one
  // can no longer be taken from it.
  if (engine::Image* bg = bgImage.Get()) dayBgSprite_ = bg->sprite;
}

std::shared_ptr<engine::Sprite> DailyItem::GetBoosterIcon(BoosterType boosterType) const {
  // A null answer is allowed; UpdateItem then leaves the icon's present sprite in place.
  return reward_look::BoosterIcon(*this, boosterType);
}

void DailyItem::SetDays(int number) {
  dayNumber = number;
  UpdateItem();
}

void DailyItem::UpdateItem() {
  // Read once, so that the past, today and claimed tests below use the same date even if midnight
  // falls between them.
  const engine::LocalDateTime today = CheckInCalendar::Today();
  if (engine::Text* t = titleText.Get()) t->SetText("Day" + std::to_string(dayNumber));
  const bool past = dayNumber < today.day;
  const bool isClaimed = PlayerInfoManager::HasCheckIn(CheckInCalendar::DayKey(today, dayNumber));
  // With today the 10th, an unclaimed day 7 is dimmed without a tick, a claimed day 10 is dimmed
  // and ticked, and an unclaimed day 12 is neither.
  reward_look::Show(mask, past || isClaimed);
  reward_look::Show(claimed, isClaimed);
  if (engine::Image* bg = bgImage.Get()) {
    const bool isToday = dayNumber == today.day;
    // Assigned in both cases, so a cell that was today's gets its ordinary background back.
    // Without a currentDayBgSprite, today's cell uses the ordinary one too.
    bg->sprite = isToday && currentDayBgSprite ? currentDayBgSprite : dayBgSprite_;
    if (bg->sprite) bg->SetNativeSize();
  }

  const GameConfig* config =
      GameManager::Instance ? GameManager::Instance->gameConfig.Get() : nullptr;
  if (!config) {
    log().Error("daily item: no game configuration; day " + std::to_string(dayNumber) +
                " shows no reward");
    return;
  }
  const auto kind = config->dailyBonusItemType.find(dayNumber);
  const auto amount = config->dailyBonusItemAmount.find(dayNumber);
  // Kind and amount sit in separate maps keyed by day, and both need an entry. Title, mask, tick
  // and background are already up to date here; icon and amount keep their earlier content.
  if (kind == config->dailyBonusItemType.end() || amount == config->dailyBonusItemAmount.end()) {
    log().Error("daily item: no reward for day " + std::to_string(dayNumber));
    return;
  }
  engine::Image* icon = iconImage.Get();
  if (icon) {
    if (auto sprite = GetBoosterIcon(kind->second)) icon->sprite = sprite;
    const bool booster = kind->second != BoosterType::Lives && kind->second != BoosterType::Coin;
    // Set on each update, also when it is 1, because a cell moved from a booster day to a coin day
    // would otherwise stay at half size.
    const float scale = booster ? kBoosterIconScale : 1;
    icon->transform().SetLocalScale({scale, scale, 1});
    if (icon->sprite) icon->SetNativeSize();
  }
  if (engine::Text* t = amonutText.Get()) {
    // A coin amount of 50 reads "x50"; a Lives amount is a length of time, so it goes through
    // Hours and gets an "h".
    t->SetText(kind->second == BoosterType::Lives ? "x" + reward_look::Hours(amount->second) + "h"
                                                  : "x" + std::to_string(amount->second));
  }
}

void DailyItem::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyItem>("DailyItem")
      .Field("titleText", &DailyItem::titleText)
      .Field("iconImage", &DailyItem::iconImage)
      .Field("bgImage", &DailyItem::bgImage)
      .Field("mask", &DailyItem::mask)
      .Field("claimed", &DailyItem::claimed)
      .Field("amonutText", &DailyItem::amonutText)
      .Field("dayNumber", &DailyItem::dayNumber)
      .Op("SetDays", &DailyItem::SetDays)
      .Op("UpdateItem", &DailyItem::UpdateItem)
      .Op("OnButtonPressed", &DailyItem::OnButtonPressed);
}

void DailyItem::BuildTemplate(engine::GameObject& root) {
  engine::Engine& engine = root.engine();
  InterfacePieces ui(engine);
  engine::RectTransform::Of(root).sizeDelta = kCellSize;
  auto& item = root.AddComponent<DailyItem>();
  engine::Image& bg = ui.Picture("Background", root, "Art/UiMenu#ui_menu/day_cell", kCellSize);
  bg.raycastTarget = false;
  item.bgImage = &bg;
  item.titleText = &ui.Label("Title", root, "Day1", 24, {110, 32}, {0, 50});
  engine::Image& icon = ui.Picture("Icon", root, "Art/Ui#ui/hud_icon_coin", {56, 56}, {0, 2});
  icon.raycastTarget = false;
  item.iconImage = &icon;
  item.amonutText = &ui.Caption("Amount", root, "x1", 24, {110, 32}, {0, -50});
  engine::Image& mask = ui.Picture("Mask", root, "Art/UiMenu#ui_menu/day_mask", kCellSize);
  mask.raycastTarget = false;
  item.mask = &mask.gameObject();
  engine::Image& tick = ui.Picture("Claimed", root, "Art/UiMenu#ui_menu/claimed", {90, 90});
  tick.raycastTarget = false;
  item.claimed = &tick.gameObject();
  // Both stay hidden until UpdateItem finds the day past or claimed.
  mask.gameObject().SetActive(false);
  tick.gameObject().SetActive(false);

  item.currentDayBgSprite = Art(engine, "Art/UiMenu#ui_menu/day_cell_today");
  // Hearts and coins are drawn at counter size; boosters at twice that, halved in the cell.
  item.lifeIconSprie = Art(engine, "Art/Ui#ui/hud_icon_lives");
  item.coinIconSprite = Art(engine, "Art/Ui#ui/hud_icon_coin");
  item.goldIconSprite = Art(engine, "Art/Ui#ui/hud_icon_gold");
  item.magnetIconSprite = Art(engine, "Art/Ui#ui/booster_Magnetic");
  item.runShoesIconSprite = Art(engine, "Art/Ui#ui/booster_RunShoes");
  item.bulletPackSprite = Art(engine, "Art/Ui#ui/booster_BulletPack");
  item.healthPackSprite = Art(engine, "Art/Ui#ui/booster_HealthPack");
  item.shieldIconSprite = Art(engine, "Art/Ui#ui/booster_Shield");
}

}  // namespace game
