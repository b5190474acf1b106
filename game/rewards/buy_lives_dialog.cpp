/*
 * Offers lives in two ways, a full refill for coins and a few for watching an ad, while showing
 * the current lives and the wait for the next one. Start fills the texts, subscribes to the lives
 * countdown and decides whether the ad button appears. A refill is checked against the lives first
 * and the coins second. The ad's reward runs in a static method that needs no living dialog, so it
 * can be paid after the shop has closed. OnDestroy ends the subscription.
 */
#include "game/rewards/buy_lives_dialog.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/core/video_type.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/countdown_text.hpp"
#include "game/screens/coin_shop_detour.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

// Either kind of ad will do. Without a bridge the answer is false.
bool AnyAdLoaded() {
  VelzoGame* sdk = VelzoGame::instance;
  return sdk && (sdk->IsRewardedVideoLoaded() || sdk->IsInterstitialLoaded());
}

// Null when there is no game manager or its lives system is unset; callers test for it.
LivesSystem* Lives() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->livesSystem.Get() : nullptr;
}

}  // namespace

void BuyLivesDialog::Awake() {
  BaseDialog::Awake();
  SetActive(buyCoinsWidget, false);
}

void BuyLivesDialog::Start() {
  BaseDialog::Start();
  // The delayed call holds a copy of the handle rather than the dialog, so it can fire after the
  // dialog has gone.
  engine::Handle<engine::GameObject> widget = buyCoinsWidget;
  Invoke(coinsWidgetDelay, [widget] { SetActive(widget, true); });
  if (LivesSystem* lives = Lives())
    subscription_ =
        lives->Subscribe([this](std::chrono::seconds left, int n) { OnCountdownUpdated(left, n); },
                         [this](int n) { OnCountdownFinished(n); }, &gameObject());
  // The saved number of lives is shown at once; later numbers come through the countdown
  // callbacks.
  SetText(livesNumerText, std::to_string(GamePlayerPrefs::GetInt(K::LivesNumber, 0)));
  SetText(refillCostText, "x" + std::to_string(GameConfig::livesRefillCost));
  // Videos counted so far against the most allowed: a count of 2 with a limit of 5 reads "(2/5)".
  SetText(freeAdsButtonText, "(" +
                                 std::to_string(PlayerInfoManager::UpdateAddLivesByVideoNumber(0)) +
                                 "/" + std::to_string(GameConfig::maxAddLivesByVideoNumber) + ")");
  SetText(costAddLivesNumerText, "+" + std::to_string(GameConfig::maxLives));
  SetText(adAddLivesNumerText, "+" + std::to_string(GameConfig::watchAdAddLives));

  // The limit on videos holds in debug mode as well; debug mode stands in just for a loaded ad.
  // This is settled once here, so an ad that loads later does not bring the button up.
  const bool adOffered =
      PlayerInfoManager::CanWatchAddLivesVideo() && (AnyAdLoaded() || GameManager::isDebugMode);
  SetActive(freeAdsButton, adOffered);
  // The refill button is built to the right, at x 150, to leave room for the ad button; alone it
  // moves to the middle.
  if (!adOffered)
    if (engine::GameObject* cost = costButton.Get())
      engine::RectTransform::Of(*cost).SetAnchoredPosition(aloneRefillPosition);
}

// The callbacks capture this dialog, so they are taken off before the base class cleans up. The
// lives system may already be gone, and then there is nothing to take them off.
void BuyLivesDialog::OnDestroy() {
  if (LivesSystem* lives = Lives(); lives && subscription_) lives->Unsubscribe(subscription_);
  subscription_ = 0;
  BaseDialog::OnDestroy();
}

void BuyLivesDialog::OnCountdownUpdated(std::chrono::seconds left, int lives) {
  SetText(livesNumerText, std::to_string(lives));
  if (engine::Text* t = timeToNextLifeText.Get()) {
    t->SetText(kNextLifePrefix + CountdownText(left));
    // OnCountdownFinished hides this line, so a countdown that starts again has to switch it back
    // on.
    t->gameObject().SetActive(true);
  }
}

void BuyLivesDialog::OnCountdownFinished(int lives) {
  SetText(livesNumerText, std::to_string(lives));
  if (engine::Text* t = timeToNextLifeText.Get()) {
    t->SetText(kFullText);
    t->gameObject().SetActive(false);
  }
}

// The order of the checks decides what the player sees: full or unlimited lives end the matter
// before the coins are looked at, so nobody is sent to the coin shop for lives they cannot use.
void BuyLivesDialog::OnRefillButtonPressed() {
  if (isClosing()) return;
  LivesSystem* lives = Lives();
  if (!lives) {
    log().Error("lives shop: no lives system; nothing to refill");
    return;
  }
  if (lives->IsInfiniteLife() || lives->Lives() >= GameConfig::maxLives) {
    // Nothing to buy: no coins are taken for lives the player has.
    ToastMessageUtils::ShowMessage(engine(), kLivesFullMessage, ToastMessageUtils::bottom,
                                   adNotReadyToastSeconds);
    Close();
    return;
  }
  // Having exactly the cost is enough: at a cost of 60, 59 coins lead to the coin shop and 60 to
  // the refill.
  if (GamePlayerPrefs::GetInt(K::CoinsNumber, 0) < GameConfig::livesRefillCost) {
    CoinShopDetour::Open(*this, kPath);
    return;
  }
  // Reached only with lives below the maximum, no unlimited lives and enough coins. This method
  // does not change the balance or the lives itself.
  lives->RefillLives();
  if (VelzoGame* sdk = VelzoGame::instance) sdk->Event("AddLivesByCoins");
  Close();
}

// Static, with the engine passed in, because the dialog may be gone when an ad ends. The lives
// come first, then the count of watched videos and the toast; closing comes last and is skipped
// for a dialog that is gone or already closing.
void BuyLivesDialog::GrantFreeLives(engine::Engine& engine, engine::Handle<BuyLivesDialog> dialog) {
  if (LivesSystem* lives = Lives())
    lives->AddLife(GameConfig::watchAdAddLives);
  else
    engine.log().Error("lives shop: no lives system; the free lives are lost");
  PlayerInfoManager::UpdateWatchAddLivesVideoTime();
  ToastMessageUtils::ShowMessage(engine, kFreeLivesMessage, ToastMessageUtils::bottom, 2.0f);
  if (BuyLivesDialog* d = dialog.Get(); d && !d->isClosing()) d->Close();
}

void BuyLivesDialog::OnFreeAdsButtonPresses() {
  if (isClosing()) return;
  const engine::Handle<BuyLivesDialog> self(this);
  // Debug mode grants the lives at once, with no bridge and no ad.
  if (GameManager::isDebugMode) {
    GrantFreeLives(engine(), self);
    return;
  }
  VelzoGame* sdk = VelzoGame::instance;
  // Checked again at the press, since an ad that was loaded when the dialog opened may not be
  // there any more. The bridge itself may be missing in this branch, hence the test before
  // LoadAllAds.
  if (!AnyAdLoaded() || !sdk) {
    ToastMessageUtils::ShowMessage(engine(), kAdNotReadyMessage, ToastMessageUtils::bottom,
                                   adNotReadyToastSeconds);
    if (sdk) sdk->LoadAllAds();
    return;
  }
  // The ad's answer may come after the dialog has gone: the lives are paid all the same.
  engine::Engine* e = &engine();
  // The callback captures the engine and a handle, not the dialog. The engine pointer is raw, so
  // the engine has to outlive the ad.
  sdk->ShowRewardAd(VelzoAdPosition::POSITION_FREE_LIFE, VideoType::AddLives,
                    [e, self] { GrantFreeLives(*e, self); });
}

void BuyLivesDialog::OnCloseButtonPressed() {
  SetActive(buyCoinsWidget, false);
  Close();
}

void BuyLivesDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<BuyLivesDialog>("BuyLivesDialog")
      .Base<BaseDialog>()
      .Field("buyCoinsWidget", &BuyLivesDialog::buyCoinsWidget)
      .Field("costButton", &BuyLivesDialog::costButton)
      .Field("freeAdsButton", &BuyLivesDialog::freeAdsButton)
      .Field("livesNumerText", &BuyLivesDialog::livesNumerText)
      .Field("timeToNextLifeText", &BuyLivesDialog::timeToNextLifeText)
      .Field("freeAdsButtonText", &BuyLivesDialog::freeAdsButtonText)
      .Op("OnRefillButtonPressed", &BuyLivesDialog::OnRefillButtonPressed)
      .Op("OnFreeAdsButtonPresses", &BuyLivesDialog::OnFreeAdsButtonPresses)
      .Op("OnCloseButtonPressed", &BuyLivesDialog::OnCloseButtonPressed);
}

// Builds the dialog and sets the handles that the methods above go through. The figures written
// here, such as "x60" and "+15", are placeholders that Start replaces with the values of
// GameConfig.
void BuyLivesDialog::BuildTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<BuyLivesDialog>();
  engine::GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_medium", {720, 480}, "Lives", 215);
  engine::Button& close =
      ui.IconButton("CloseButton", panel, "Art/Ui#ui/btn_close", {320, 200},
                    InterfacePieces::Calling(dialog, &BuyLivesDialog::OnCloseButtonPressed));
  dialog.backButton = &close.gameObject();

  // The lives now and the wait for the next one.
  engine::Image& heart = ui.Sized("Heart", panel, "Art/Ui#ui/booster_Lives", {150, 150}, {0, 70});
  heart.raycastTarget = false;
  dialog.livesNumerText = &ui.Caption("Lives", heart.gameObject(), "0", 48, {140, 70}, {0, -5});
  // Empty until the first countdown update writes the wait into it.
  dialog.timeToNextLifeText = &ui.Label("NextLife", panel, "", 30, {500, 44}, {0, -30});

  // Full lives for coins.
  engine::Button& cost =
      ui.LongButton("CostButton", panel, "green", "", {150, -130},
                    InterfacePieces::Calling(dialog, &BuyLivesDialog::OnRefillButtonPressed));
  dialog.costButton = &cost.gameObject();
  // The keys start on the refill (the ad beside it is there only sometimes), not on the coin
  // counter's own shop button above.
  dialog.mainButton = &cost.gameObject();
  dialog.costAddLivesNumerText =
      &ui.Caption("Lives", cost.gameObject(), "+15", 32, {100, 44}, {-70, 0});
  ui.Sized("Icon", cost.gameObject(), "Art/Ui#ui/hud_icon_coin", {44, 44}, {5, 0}).raycastTarget =
      false;
  dialog.refillCostText = &ui.Caption("Price", cost.gameObject(), "x60", 30, {100, 44}, {70, 0});

  // Two lives for an ad.
  engine::Button& ad =
      ui.LongButton("FreeAdsButton", panel, "blue", "", {-150, -130},
                    InterfacePieces::Calling(dialog, &BuyLivesDialog::OnFreeAdsButtonPresses));
  dialog.freeAdsButton = &ad.gameObject();
  ui.Sized("Icon", ad.gameObject(), "Art/Ui#ui/icon_video", {52, 52}, {-80, 0}).raycastTarget =
      false;
  dialog.adAddLivesNumerText = &ui.Caption("Lives", ad.gameObject(), "+2", 30, {140, 40}, {25, 12});
  dialog.freeAdsButtonText =
      &ui.Caption("Count", ad.gameObject(), "(0/5)", 22, {140, 30}, {25, -20});

  // Hangs on the root rather than the panel; Awake hides it and Start brings it on after the
  // delay.
  dialog.buyCoinsWidget = &BuyCoinsWidget::Build(root, BuyCoinsWidget::kLevelMapPlace).gameObject();
}

}  // namespace game
