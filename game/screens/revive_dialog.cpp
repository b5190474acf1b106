/*
 * Works out the offer to continue a level after a death and carries out the player's choice.
 * BuildTemplate lays out the widgets and stores handles to them in the component, Awake and Start
 * fill them from GameManager's counters, and the button handlers act on what Start left there.
 * Both ways of reviving go through GotoCheckPoint, GiveReviveExtras and Close, and the counters
 * they raise, costReviveTimes and videoReviveTimes, shape the next opening. The active state of
 * MoreBoosters doubles as the record that a shield is due.
 */
#include "game/screens/revive_dialog.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/player/game_player.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/screens/coin_shop_detour.hpp"
#include "game/screens/coins_balance_text.hpp"
#include "game/screens/level_labels.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

// A row of booster icons centred on the row.
engine::GameObject& BoosterRow(InterfacePieces& ui, engine::GameObject& parent,
                               const std::string& name,
                               std::initializer_list<const char*> boosters) {
  engine::GameObject& row = ui.Element(name, parent, {400, 110}, {0, 10});
  const float step = 120;
  // Start half the row's span to the left so that the icons end up centred: one icon sits at 0,
  // two sit at -60 and 60.
  float x = -step * static_cast<float>(boosters.size() - 1) / 2;
  for (const char* booster : boosters) {
    ui.Sized(booster, row, std::string("Art/Ui#ui/booster_") + booster, {100, 100}, {x, 0})
        .raycastTarget = false;
    x += step;
  }
  return row;
}

// A handle with no object behind it is skipped, so callers need not test their handles first.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Without an SDK instance no ad counts as loaded.
bool AnyAdLoaded() {
  VelzoGame* sdk = VelzoGame::instance;
  return sdk && (sdk->IsRewardedVideoLoaded() || sdk->IsInterstitialLoaded());
}

}  // namespace

int ReviveDialog::ReviveCostFor(int paidRevives) {
  // The price grows by one base price per paid revive until the cap. With a base of 60, two
  // earlier paid revives give 180, and four would give 300 but are held at 240. A negative count
  // is treated as none.
  return std::min(GameConfig::reviveCost * (std::max(paidRevives, 0) + 1), kMaxReviveCost);
}

void ReviveDialog::Awake() {
  BaseDialog::Awake();
  // Hidden from the outset, so that the counter stays out of sight until the delayed call made in
  // Start.
  SetActive(buyCoinsWidget, false);
}

void ReviveDialog::Start() {
  BaseDialog::Start();
  GameManager* gm = GameManager::Instance;
  const int paidRevives = gm ? gm->costReviveTimes : 0;
  reviveCost = ReviveCostFor(paidRevives);
  if (engine::Text* t = reviveCostText.Get()) t->SetText(std::to_string(reviveCost));

  // The delayed call captures a copy of the handle and not the dialog. If the widget is gone when
  // the delay ends, SetActive does nothing.
  engine::Handle<engine::GameObject> widget = buyCoinsWidget;
  Invoke(kCoinsWidgetDelay, [widget] { SetActive(widget, true); });

  // The returned number is shown against the configured limit: with 3 watched and a limit of 60
  // the label reads "(3/60)".
  const int watchedToday = PlayerInfoManager::UpdateReviveByVideoNumber(0);
  if (engine::Text* t = freeAdsButtonText.Get())
    t->SetText("(" + std::to_string(watchedToday) + "/" +
               std::to_string(GameConfig::maxReviveByVideoNumber) + ")");

  const bool adRevivedHere = gm && gm->videoReviveTimes > 0;
  // Each of these conditions is enough to withdraw the ad offer: the player may not watch another
  // one, an ad revive was already used, or there is nothing loaded to show. Debug mode skips the
  // last one because OnFreeReviveButtonPressed revives there without showing an ad.
  if (!PlayerInfoManager::CanWatchReviveVideo() || adRevivedHere ||
      (!GameManager::isDebugMode && !AnyAdLoaded())) {
    SetActive(freeAdsButton, false);
    // The template puts the two buttons at -150 and 150. With the ad button gone the coin button
    // moves to the middle and keeps its height.
    if (engine::GameObject* cost = costButton.Get()) {
      engine::RectTransform& rt = engine::RectTransform::Of(*cost);
      rt.SetAnchoredPosition({0, rt.anchoredPosition().y});
    }
  }

  PauseMusic(engine());

  // Exactly one row is meant to be visible. The choice also decides the reward, since
  // MoreBoostersShown later reads the state set here; an ad revive that follows a paid one
  // therefore brings the shield too.
  SetActive(FirstBoosters, paidRevives == 0);
  SetActive(MoreBoosters, paidRevives != 0);

  ShowProgress();
}

void ReviveDialog::ShowProgress() {
  const LevelManager* level = LevelManager::Instance;
  // A boss level shows no progress, so the whole bar goes and the fill, handle and percentage are
  // left as they were.
  if (level && level->isBossLevel) {
    SetActive(GameProgressBar, false);
    return;
  }
  // Without a level the bar reads as empty. The clamp keeps the fill, the handle and the
  // percentage within the bar's range.
  const float p = level ? std::clamp(level->GetGameProgesss(), 0.0f, 1.0f) : 0.0f;
  if (engine::Image* fill = GameProgressBarFill.Get()) fill->SetFillAmount(p);
  // The bar's middle is 0, so the handle runs from -175 at no progress through 0 at half to 175 at
  // the end.
  if (engine::GameObject* handle = GameProgressBarHandle.Get())
    engine::RectTransform::Of(*handle).SetAnchoredPosition(
        {p * kProgressWidth - kProgressWidth / 2, kProgressHandleY});
  // Rounded down, so 99.9 percent shows as 99% and 100% appears only once the progress is full.
  if (engine::Text* t = GameProgressBarText.Get())
    t->SetText(std::to_string(static_cast<int>(std::floor(p * 100))) + "%");
}

// Taking the answer from the row on display keeps the reward equal to what the player was shown. A
// missing row means no shield.
bool ReviveDialog::MoreBoostersShown() const {
  const engine::GameObject* more = MoreBoosters.Get();
  return more && more->activeSelf();
}

void ReviveDialog::GiveReviveExtras(bool shield) {
  if (shield && GameManager::Instance)
    if (GamePlayer* player = GameManager::Instance->gamePlayer.Get()) player->EatShieldBooster();
  // The timer is only ever raised: 12 seconds left become 30, while 80 stay 80.
  if (LevelManager* level = LevelManager::Instance)
    level->currentTimer = std::max(level->currentTimer, kMinTimerAfterRevive);
}

// Giving up -----------------------------------------------------------------------------------

void ReviveDialog::OnCloseButtonPressed() {
  // A press that arrives while the dialog is already closing is ignored, so the game is not ended
  // again.
  if (isClosing()) return;
  if (GameManager* gm = GameManager::Instance) gm->GameOver();
  Close();
}

// Revive by coins -----------------------------------------------------------------------------

void ReviveDialog::OnCostReviveButtonPressed() {
  if (isClosing()) return;
  // A balance equal to the price is enough. When it falls short, the method returns before
  // anything is counted, spent or given.
  if (CoinsBalanceText::Balance() < reviveCost) {
    OpenCoinsDialog();
    return;
  }
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // Given here, ahead of the return to the check point, which is why GiveReviveExtras is called
  // with false further down.
  const bool shield = MoreBoostersShown();
  if (shield)
    if (GamePlayer* player = gm->gamePlayer.Get()) player->EatShieldBooster();
  // Raises the price of the next opening, not of this one: reviveCost was fixed in Start, so the
  // amounts spent and reported below match the price on the button.
  gm->costReviveTimes += 1;
  VelzoGame* sdk = VelzoGame::instance;
  if (sdk) sdk->Event("ReviveByCoins", LevelLabels::TwoDigitLabel());
  if (CoinsSystem* coins = gm->coinsSystem.Get()) coins->SpendCoins(reviveCost);
  if (sdk) sdk->SpendVirtualCurrency("Revive", "Diamond", reviveCost);
  gm->GotoCheckPoint();
  // Only the timer is left to raise; passing true would hand out a second shield.
  GiveReviveExtras(false);
  Close();
}

// Revive by ad --------------------------------------------------------------------------------

void ReviveDialog::OnFreeReviveButtonPressed() {
  if (isClosing()) return;
  // Tested again at the press, separately from the test in Start that decides whether the button
  // is shown.
  if (PlayerInfoManager::UpdateReviveByVideoNumber(0) >= GameConfig::maxReviveByVideoNumber) {
    ToastMessageUtils::ShowMessage(engine(), kDailyLimitMessage, ToastMessageUtils::bottom,
                                   kToastSeconds);
    return;
  }
  // Debug mode takes the reward directly, with no ad shown and no event sent.
  if (GameManager::isDebugMode) {
    ReviveByAd();
    return;
  }
  VelzoGame* sdk = VelzoGame::instance;
  // A rewarded video is preferred; an interstitial is the fallback when no video is loaded.
  const bool rewarded = sdk && sdk->IsRewardedVideoLoaded();
  if (!rewarded && !(sdk && sdk->IsInterstitialLoaded())) {
    ToastMessageUtils::ShowMessage(engine(), kAdNotReadyMessage, ToastMessageUtils::bottom,
                                   kToastSeconds);
    // Request ads before giving up on this press, since the dialog stays open and the player can
    // press again.
    if (sdk) sdk->LoadAllAds();
    return;
  }
  // The answer comes frames later from the bridge; by then the player may have given up.
  engine::Handle<ReviveDialog> self(this);
  const char* eventId = rewarded ? "WatchVideoAds" : "WatchInterstitialAds";
  // Captured by value because this method has returned by the time the answer arrives; eventId
  // points at a string literal, which outlives the call. A failed ad, a destroyed dialog or one
  // already closing ends here with no event and no revive.
  auto onAdClosed = [self, eventId](bool ok, const std::string&) {
    ReviveDialog* dialog = self.Get();
    if (!ok || !dialog || dialog->isClosing()) return;
    if (VelzoGame* bridge = VelzoGame::instance) bridge->Event(eventId, "Revive");
    dialog->ReviveByAd();
  };
  // The SDK pointer cannot be null at this point: without an instance neither kind of ad counts as
  // loaded, and the method has returned above.
  if (rewarded)
    sdk->ShowRewardedVideo(VelzoAdPosition::POSITION_LEVEL_REVIVE, onAdClosed);
  else
    sdk->ShowInterstitial(VelzoAdPosition::POSITION_LEVEL_REVIVE, onAdClosed);
}

void ReviveDialog::ReviveByAd() {
  // Read while the dialog is still open, because the answer depends on one of its widgets and is
  // used after Close.
  const bool shield = MoreBoostersShown();
  PlayerInfoManager::UpdateWatchReviveVideoTime();
  if (GameManager* gm = GameManager::Instance) {
    gm->GotoCheckPoint();
    // From now on Start finds a count above zero and hides the ad button when the dialog opens
    // again.
    gm->videoReviveTimes += 1;
  }
  Close();
  GiveReviveExtras(shield);
}

// The coin shop -------------------------------------------------------------------------------

void ReviveDialog::OpenCoinsDialog() {
  CoinShopDetour::Open(*this, kPath);
}

// Lists the handles, the price and the button handlers under the names of their members. A
// reviveCost set through the registry before Start does not last, as Start computes it afresh.
void ReviveDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<ReviveDialog>("ReviveDialog")
      .Base<BaseDialog>()
      .Field("freeAdsButton", &ReviveDialog::freeAdsButton)
      .Field("freeAdsButtonText", &ReviveDialog::freeAdsButtonText)
      .Field("costButton", &ReviveDialog::costButton)
      .Field("reviveCostText", &ReviveDialog::reviveCostText)
      .Field("buyCoinsWidget", &ReviveDialog::buyCoinsWidget)
      .Field("FirstBoosters", &ReviveDialog::FirstBoosters)
      .Field("MoreBoosters", &ReviveDialog::MoreBoosters)
      .Field("GameProgressBar", &ReviveDialog::GameProgressBar)
      .Field("GameProgressBarFill", &ReviveDialog::GameProgressBarFill)
      .Field("GameProgressBarHandle", &ReviveDialog::GameProgressBarHandle)
      .Field("GameProgressBarText", &ReviveDialog::GameProgressBarText)
      .Field("reviveCost", &ReviveDialog::reviveCost)
      .Op("OnCloseButtonPressed", &ReviveDialog::OnCloseButtonPressed)
      .Op("OnFreeReviveButtonPressed", &ReviveDialog::OnFreeReviveButtonPressed)
      .Op("OnCostReviveButtonPressed", &ReviveDialog::OnCostReviveButtonPressed)
      .Op("OpenCoinsDialog", &ReviveDialog::OpenCoinsDialog);
}

// Builds the object tree and points the component's handles at the pieces. The component is added
// before the buttons because their callbacks are bound to it.
void ReviveDialog::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<ReviveDialog>();
  engine::GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, "Continue?", 215);
  dialog.backButton =
      &ui.IconButton("GiveUpButton", panel, "Art/Ui#ui/btn_close", {320, 200},
                     InterfacePieces::Calling(dialog, &ReviveDialog::OnCloseButtonPressed))
           .gameObject();

  // How far the player got.
  engine::GameObject& bar =
      ui.Element("GameProgressBar", panel, {ReviveDialog::kProgressWidth, 24}, {-30, 120});
  ui.Sized("Background", bar, "Art/Ui#ui/progress_bg", {ReviveDialog::kProgressWidth, 24})
      .raycastTarget = false;
  // Ten units narrower than the bar, and drawn as a horizontal fill so that ShowProgress can set
  // its length with a fraction from 0 to 1.
  engine::Image& fill =
      ui.Sized("Fill", bar, "Art/Ui#ui/progress_fill", {ReviveDialog::kProgressWidth - 10, 14});
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.raycastTarget = false;
  // Placed at -175 and 20, the same spot ShowProgress computes for zero progress.
  engine::Image& handle = ui.Picture("Handle", bar, "Art/Ui#ui/progress_handle", {56, 64},
                                     {-ReviveDialog::kProgressWidth / 2, 20});
  handle.raycastTarget = false;
  engine::Text& percent = ui.Label("Percent", bar, "0%", 30, {100, 40}, {235, 0});
  dialog.GameProgressBar = &bar;
  dialog.GameProgressBarFill = &fill;
  dialog.GameProgressBarHandle = &handle.gameObject();
  dialog.GameProgressBarText = &percent;

  // What a revive gives.
  dialog.FirstBoosters = &BoosterRow(ui, panel, "FirstBoosters", {"HealthPack"});
  dialog.MoreBoosters = &BoosterRow(ui, panel, "MoreBoosters", {"HealthPack", "Shield"});
  // Both rows share one position, so the second starts inactive until Start picks between them.
  dialog.MoreBoosters->SetActive(false);

  // For coins, or for an ad.
  engine::Button& cost =
      ui.LongButton("CostButton", panel, "green", "", {150, -150},
                    InterfacePieces::Calling(dialog, &ReviveDialog::OnCostReviveButtonPressed));
  ui.Sized("Icon", cost.gameObject(), "Art/Ui#ui/hud_icon_coin", {52, 52}, {-60, 0}).raycastTarget =
      false;
  dialog.costButton = &cost.gameObject();
  // The price here and the "(0/60)" count below are placeholders that Start overwrites.
  dialog.reviveCostText = &ui.Caption("Price", cost.gameObject(), "60", 34, {120, 70}, {25, 0});

  engine::Button& ad =
      ui.LongButton("FreeAdsButton", panel, "blue", "", {-150, -150},
                    InterfacePieces::Calling(dialog, &ReviveDialog::OnFreeReviveButtonPressed));
  ui.Sized("Icon", ad.gameObject(), "Art/Ui#ui/icon_video", {52, 52}, {-80, 0}).raycastTarget =
      false;
  ui.Caption("Free", ad.gameObject(), "Free", 30, {140, 40}, {25, 12});
  dialog.freeAdsButton = &ad.gameObject();
  dialog.mainButton = &ad.gameObject();  // without an ad to show, the coins (the focus rests there)
  dialog.freeAdsButtonText =
      &ui.Caption("Count", ad.gameObject(), "(0/60)", 22, {140, 30}, {25, -20});

  // The coin counter over the dialog, below the heads-up display's; a revive's price is taken
  // from it before the player's eyes.
  dialog.buyCoinsWidget = &BuyCoinsWidget::Build(root, BuyCoinsWidget::kInLevelPlace).gameObject();
}

}  // namespace game
