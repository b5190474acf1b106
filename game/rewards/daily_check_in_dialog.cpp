/*
 * Runs the check-in calendar dialog: it sizes the grid to the month, paints the claim state and
 * pays today's reward. Awake records the panel's full height, then Start fits the month, refreshes
 * and scrolls, in that order. UpdateInfo repaints from the device clock and the stored check-ins,
 * so it can be called again at any time. Both claim buttons end in ClaimToday, which is static and
 * works through handles because an ad can answer after the dialog is gone.
 */
#include "game/rewards/daily_check_in_dialog.hpp"

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/core/video_type.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/check_in_calendar.hpp"
#include "game/rewards/daily_check_in_widget.hpp"
#include "game/rewards/daily_item.hpp"
#include "game/rewards/daily_pack.hpp"
#include "game/rewards/reward_hand_out.hpp"
#include "game/rewards/reward_look.hpp"

namespace game {

namespace {

// Scroll bar values that bring today's row into view (the bar runs from the bottom, 0, to the
// top, 1): the last day, the third row, the second row; the first row shows as it opens.
constexpr float kScrollLastDay = 0;
constexpr float kScrollThirdRow = 0.2f;
constexpr float kScrollSecondRow = 0.6f;

// Reads the clock once, so the month and the day number in the key come from the same moment.
bool TodayClaimed() {
  const engine::LocalDateTime today = CheckInCalendar::Today();
  return PlayerInfoManager::HasCheckIn(CheckInCalendar::DayKey(today, today.day));
}

// Without an SDK instance no ad counts as ready. Either kind will do, as the ad button can play
// both.
bool AnyAdReady() {
  VelzoGame* sdk = VelzoGame::instance;
  return sdk && (sdk->IsRewardedVideoLoaded() || sdk->IsInterstitialLoaded());
}

}  // namespace

void DailyCheckInDialog::Awake() {
  BaseDialog::Awake();
  reward_look::Show(buyCoinsWidget, false);
  // Taken before FitMonth first changes the height. FitMonth subtracts from this stored value, so
  // repeated calls do not shrink the panel further.
  if (engine::GameObject* panel = dialyItemPanel.Get())
    fullPanelHeight_ = engine::RectTransform::Of(*panel).sizeDelta.y;
}

void DailyCheckInDialog::Start() {
  BaseDialog::Start();
  const engine::Handle<engine::GameObject> widget = buyCoinsWidget;
  // The timer captures a copy of the handle and not the dialog itself, so the callback reaches no
  // dialog member.
  Invoke(kCoinsWidgetDelay, [widget] { reward_look::Show(widget, true); });
  const engine::LocalDateTime today = CheckInCalendar::Today();
  // Fitting first gives UpdateInfo the right totalDays, so its own month check finds nothing to do
  // on opening.
  FitMonth(CheckInCalendar::DaysInMonth(today.year, today.month));
  UpdateInfo();
  ScrollToToday();
}

// With the template's panel of 900 (six rows of 150), 31 days keep 900 and 28 to 30 days get 750,
// which is five rows. The gift boxes are placed again because their percentages depend on the
// number of days.
void DailyCheckInDialog::FitMonth(int days) {
  totalDays = days;
  if (engine::GameObject* panel = dialyItemPanel.Get()) {
    engine::RectTransform& rt = engine::RectTransform::Of(*panel);
    rt.sizeDelta.y = fullPanelHeight_ - (totalDays <= 30 ? kRowHeight : 0);
  }
  PlaceGiftBoxes();
}

// Places the boxes along the bar by percentage, measured from the bar's middle, hence the h / 2
// taken off. For a bar 366 high centred at y -5, a box at 50 percent lands at -5 + 183 - 183 + 20
// = 15. Without a bar the boxes stay where they are, and a missing box is skipped.
void DailyCheckInDialog::PlaceGiftBoxes() {
  engine::Image* bar = progressBarImage.Get();
  if (!bar) return;
  const engine::RectTransform& barRect = engine::RectTransform::Of(bar->gameObject());
  const engine::Vec2 at = barRect.anchoredPosition();
  const float h = barRect.sizeDelta.y;
  const engine::Handle<DailyPack>* packs[] = {&dailyPack1, &dailyPack2, &dailyPack3};
  for (int level = 1; level <= 3; ++level) {
    DailyPack* pack = packs[level - 1]->Get();
    if (!pack) continue;
    const int p = CheckInCalendar::GiftBoxPercent(level, totalDays);
    engine::RectTransform::Of(pack->gameObject())
        .SetAnchoredPosition({at.x + kGiftBoxOffsetX,
                              at.y + h * static_cast<float>(p) / 100 - h / 2 + kGiftBoxOffsetY});
  }
}

void DailyCheckInDialog::ScrollToToday() {
  engine::Scrollbar* bar = scrollbar.Get();
  if (!bar) return;
  const int day = CheckInCalendar::Today().day;
  // Tested first because day 31 also passes the >= 21 test below. Days 1 to 10 match no branch and
  // leave the bar untouched.
  if (day == 31)
    bar->SetValue(kScrollLastDay);
  else if (day >= 21)
    bar->SetValue(kScrollThirdRow);
  else if (day >= 11)
    bar->SetValue(kScrollSecondRow);
}

void DailyCheckInDialog::Centre(const engine::Handle<engine::GameObject>& button) {
  if (engine::GameObject* b = button.Get()) {
    engine::RectTransform& rt = engine::RectTransform::Of(*b);
    // Moves the button sideways only; its height in the dialog is kept. Used when the ad button
    // beside it is hidden.
    rt.SetAnchoredPosition({0, rt.anchoredPosition().y});
  }
}

void DailyCheckInDialog::UpdateInfo() {
  const engine::LocalDateTime today = CheckInCalendar::Today();
  const int days = CheckInCalendar::DaysInMonth(today.year, today.month);
  if (days != totalDays) FitMonth(days);  // left open into a month of another length

  const int total = PlayerInfoManager::GetTotalCheckInDays();
  if (engine::Text* t = checkInDays.Get())
    t->SetText(std::to_string(total) + "/" + std::to_string(totalDays) + " Days");
  // Progress gives a percentage, while the fill amount runs from 0 to 1, hence the division by
  // 100.
  if (engine::Image* fill = progressBarImage.Get())
    fill->SetFillAmount(static_cast<float>(CheckInCalendar::Progress(total, totalDays)) / 100);

  const bool claimedToday =
      PlayerInfoManager::HasCheckIn(CheckInCalendar::DayKey(today, today.day));
  if (claimedToday) {
    // Grey is only the look. The press is refused by the TodayClaimed check in the button
    // handlers.
    if (engine::Image* plain = checkInButton.Get()) plain->material = uiGrayMaterial;
    reward_look::Show(AdsCheckInButton, false);
    Centre(CheckInButton);
  } else {
    // With no ad to play, the doubled claim is hidden and the plain one takes the middle. Debug
    // mode keeps it, since there the doubled claim works without an ad.
    if (!GameManager::isDebugMode && !AnyAdReady()) {
      reward_look::Show(AdsCheckInButton, false);
      Centre(CheckInButton);
    }
    if (engine::Image* plain = checkInButton.Get()) plain->material = spriteDefaultMaterial;
  }

  // The day cells: made once, refreshed after; a month of another length adds or drops the
  // last ones.
  if (engine::GameObject* panel = dialyItemPanel.Get()) {
    std::vector<DailyItem*> cells;
    for (engine::Transform* child : panel->transform().children()) {
      // Cells dropped by an earlier refresh may still be listed as children; counting them would
      // leave the month short of cells.
      if (child->gameObject().IsBeingDestroyed()) continue;
      if (auto* cell = child->gameObject().GetComponent<DailyItem>()) cells.push_back(cell);
    }
    // Drops cells from the end so that the remaining ones keep their day numbers: going from 31
    // days to 30 removes the last cell alone.
    while (static_cast<int>(cells.size()) > totalDays) {
      engine().Destroy(cells.back()->gameObject());
      cells.pop_back();
    }
    for (DailyItem* cell : cells) cell->UpdateItem();
    // Continues after the cells already there. The first refresh starts at day 1; 28 cells in a
    // month of 31 days gain 29, 30 and 31.
    for (int n = static_cast<int>(cells.size()) + 1; n <= totalDays; ++n) {
      engine::GameObject* made = engine().Instantiate(dailyItemTemplate.path, &panel->transform());
      if (!made) {
        log().Error("check-in: no day cell template \"" + dailyItemTemplate.path + "\"");
        // The remaining days would ask for the same template, so one error is logged instead of
        // one per day. The next refresh tries again.
        break;
      }
      made->SetName("DailyItem" + std::to_string(n));
      if (auto* cell = made->GetComponent<DailyItem>()) cell->SetDays(n);
    }
  }

  // The boxes are refreshed along with the cells, as a claim changes the check-in total they stand
  // for.
  for (const engine::Handle<DailyPack>* pack : {&dailyPack1, &dailyPack2, &dailyPack3})
    if (DailyPack* p = pack->Get()) p->UpdateItem();
}

// Claims --------------------------------------------------------------------------------------

void DailyCheckInDialog::ClaimToday(engine::Engine& engine, engine::Handle<BaseScene> scene,
                                    engine::Handle<DailyCheckInDialog> dialog, int factor) {
  // Checked again here although the buttons check too: while an ad plays, the day may already have
  // been claimed by the plain button.
  if (TodayClaimed()) return;
  const int day = CheckInCalendar::Today().day;
  PlayerInfoManager::CheckInToday();
  // Must follow CheckInToday, because the entry button sets its red dot from the stored check-in.
  RefreshEntryButton(engine);
  if (DailyCheckInDialog* d = dialog.Get())
    d->Invoke(kClaimedLookDelay, [dialog] {
      // The handle is looked up again when the delay ends, so a dialog closed in the meantime is
      // left alone.
      if (DailyCheckInDialog* open = dialog.Get()) open->UpdateInfo();
    });

  const GameConfig* config =
      GameManager::Instance ? GameManager::Instance->gameConfig.Get() : nullptr;
  // The day is already marked at this point, so a failed lookup here or below logs an error and
  // pays nothing.
  if (!config) {
    engine.log().Error("check-in: no game configuration; day " + std::to_string(day) +
                       " gives nothing");
    return;
  }
  const auto kind = config->dailyBonusItemType.find(day);
  const auto amount = config->dailyBonusItemAmount.find(day);
  // A reward needs an entry in both tables, the kind and the amount, under the same day number.
  if (kind == config->dailyBonusItemType.end() || amount == config->dailyBonusItemAmount.end()) {
    engine.log().Error("check-in: no reward for day " + std::to_string(day));
    return;
  }
  // The factor scales the amount and not the kind: an entry of 50 pays 50 for a plain claim and
  // 100 for a doubled one.
  RewardHandOut::Show(engine, scene.Get(), kind->second, amount->second * factor);
}

void DailyCheckInDialog::RefreshEntryButton(engine::Engine& engine) {
  // Does nothing when no entry button is found in the running scene.
  if (auto* widget = engine.FindObjectOfType<DailyCheckInWidget>()) widget->UpdateWidget();
}

void DailyCheckInDialog::OnCheckInButtonPressed(int /*itemId*/) {
  if (isClosing() || TodayClaimed()) return;
  ClaimToday(engine(), parentScene, this, 1);
}

void DailyCheckInDialog::OnAdsCheckInButtonPressed(int /*itemId*/) {
  // The pending flag stops a second press from starting another ad while the first has not
  // answered.
  if (isClosing() || adClaimPending_ || TodayClaimed()) return;
  constexpr int kDoubled = 2;
  // The callback below gets copies of these handles and the engine pointer instead of this, since
  // the dialog may be destroyed before the ad ends.
  const engine::Handle<BaseScene> scene = parentScene;
  const engine::Handle<DailyCheckInDialog> self(this);
  engine::Engine* e = &engine();
  VelzoGame* sdk = VelzoGame::instance;
  const bool rewarded = sdk && sdk->IsRewardedVideoLoaded();
  // A rewarded video comes first and the interstitial is the fallback, so at most one of the two
  // flags is true.
  const bool interstitial = !rewarded && sdk && sdk->IsInterstitialLoaded();
  if (!rewarded && !interstitial) {
    if (GameManager::isDebugMode) ClaimToday(*e, scene, self, kDoubled);
    return;  // the button is hidden in that state
  }
  // The ad answers frames later; the reward it earns is paid even if the calendar was closed.
  adClaimPending_ = true;
  const char* eventId = rewarded ? "WatchVideoAds" : "WatchInterstitialAds";
  auto onAdClosed = [e, scene, self, eventId](bool ok, const std::string&) {
    // Cleared before the result is looked at, so after a failed or abandoned ad the button can be
    // pressed again.
    if (DailyCheckInDialog* d = self.Get()) d->adClaimPending_ = false;
    if (!ok) return;
    ClaimToday(*e, scene, self, kDoubled);
    if (!GameManager::isDebugMode)
      if (VelzoGame* bridge = VelzoGame::instance)
        bridge->Event(eventId, std::string(engine::EnumName(VideoType::DoubleClaimDailyBonus)));
  };
  if (rewarded)
    sdk->ShowRewardedVideo(VelzoAdPosition::POSITION_DAILY_CHECKIN, onAdClosed);
  else
    sdk->ShowInterstitial(VelzoAdPosition::POSITION_DAILY_CHECKIN, onAdClosed);
}

void DailyCheckInDialog::OnCloseButtonPressed() {
  Close();
}

// Two registered names differ only in case: checkInButton is the plain button's image, whose
// material changes, and CheckInButton is its object, which gets moved. The two materials are not
// registered; BuildTemplate sets them.
void DailyCheckInDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyCheckInDialog>("DailyCheckInDialog")
      .Base<BaseDialog>()
      .Field("checkInDays", &DailyCheckInDialog::checkInDays)
      .Field("progressBarImage", &DailyCheckInDialog::progressBarImage)
      .Field("dailyPack1", &DailyCheckInDialog::dailyPack1)
      .Field("dailyPack2", &DailyCheckInDialog::dailyPack2)
      .Field("dailyPack3", &DailyCheckInDialog::dailyPack3)
      .Field("dailyItemTemplate", &DailyCheckInDialog::dailyItemTemplate)
      .Field("dialyItemPanel", &DailyCheckInDialog::dialyItemPanel)
      .Field("checkInButton", &DailyCheckInDialog::checkInButton)
      .Field("scrollbar", &DailyCheckInDialog::scrollbar)
      .Field("CheckInButton", &DailyCheckInDialog::CheckInButton)
      .Field("AdsCheckInButton", &DailyCheckInDialog::AdsCheckInButton)
      .Field("buyCoinsWidget", &DailyCheckInDialog::buyCoinsWidget)
      .Field("totalDays", &DailyCheckInDialog::totalDays)
      .Op("OnCheckInButtonPressed", &DailyCheckInDialog::OnCheckInButtonPressed)
      .Op("OnAdsCheckInButtonPressed", &DailyCheckInDialog::OnAdsCheckInButtonPressed)
      .Op("OnCloseButtonPressed", &DailyCheckInDialog::OnCloseButtonPressed)
      .Op("UpdateInfo", &DailyCheckInDialog::UpdateInfo);
}

}  // namespace game
