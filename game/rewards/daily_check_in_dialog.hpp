#pragma once

#include <memory>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/material.hpp"
#include "game/flow/base_dialog.hpp"

namespace engine {
class Image;
class Scrollbar;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class DailyPack;

// The month calendar of daily rewards: one cell per day of this month, today's reward claimed
// once (plainly, or doubled for an ad), and a bar of check-ins with three gift boxes at 7, 14
// and 21 days. Today is read from the device clock at every refresh, so a dialog left open
// over midnight (or into a new month) shows the new day.
//
// A claim marks the day the moment it is made, before its reward shows: a second press, or a
// press just before midnight, can never pay a day twice or mark another day than the one paid.
class DailyCheckInDialog : public BaseDialog {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Dialogs/DailyCheckInDialog";
  // Seconds after opening before the coin counter shows.
  static constexpr double kCoinsWidgetDelay = 0.5;
  // Seconds between a claim and the claim button taking its claimed look.
  static constexpr double kClaimedLookDelay = 1;
  // Height of one row of day cells; months of 30 days or fewer need one row fewer.
  static constexpr float kRowHeight = 150;
  // Where a gift box sits beside the bar: this far right of it and above its place.
  static constexpr float kGiftBoxOffsetX = 10;
  static constexpr float kGiftBoxOffsetY = 20;

  // Editor values.
  engine::Handle<engine::Text> checkInDays;
  engine::Handle<engine::Image> progressBarImage;
  engine::Handle<DailyPack> dailyPack1;
  engine::Handle<DailyPack> dailyPack2;
  engine::Handle<DailyPack> dailyPack3;
  engine::TemplateRef dailyItemTemplate;
  engine::Handle<engine::GameObject> dialyItemPanel;
  engine::Handle<engine::Image> checkInButton;
  engine::Handle<engine::Scrollbar> scrollbar;
  std::shared_ptr<engine::Material> uiGrayMaterial;
  std::shared_ptr<engine::Material> spriteDefaultMaterial;
  engine::Handle<engine::GameObject> CheckInButton;
  engine::Handle<engine::GameObject> AdsCheckInButton;
  engine::Handle<engine::GameObject> buyCoinsWidget;

  // Days of the month shown.
  int totalDays = 30;

  // Today's reward, once a day.
  void OnCheckInButtonPressed(int itemId);
  // Today's reward doubled, for an ad (in debug mode without one).
  void OnAdsCheckInButtonPressed(int itemId);
  void OnCloseButtonPressed();
  void UpdateInfo();

  void Awake() override;
  void Start() override;

 private:
  // Marks today and hands out its reward times `factor`, on `scene` when there is one; the
  // dialog (when still open) and the entry button take the claimed look a second later.
  static void ClaimToday(engine::Engine& engine, engine::Handle<BaseScene> scene,
                         engine::Handle<DailyCheckInDialog> dialog, int factor);
  static void RefreshEntryButton(engine::Engine& engine);
  // Fits the grid, the cells and the gift boxes to a month of `days` days.
  void FitMonth(int days);
  void PlaceGiftBoxes();
  void ScrollToToday();
  static void Centre(const engine::Handle<engine::GameObject>& button);

  float fullPanelHeight_ = 0;
  bool adClaimPending_ = false;
};

}  // namespace game
