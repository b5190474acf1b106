#include "game/screens/revive_dialog.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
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
#include "game/screens/coin_shop_detour.hpp"
#include "game/screens/coins_balance_text.hpp"
#include "game/screens/level_labels.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

bool AnyAdLoaded() {
  VelzoGame* sdk = VelzoGame::instance;
  return sdk && (sdk->IsRewardedVideoLoaded() || sdk->IsInterstitialLoaded());
}

}  // namespace

int ReviveDialog::ReviveCostFor(int paidRevives) {
  return std::min(GameConfig::reviveCost * (std::max(paidRevives, 0) + 1), kMaxReviveCost);
}

void ReviveDialog::Awake() {
  BaseDialog::Awake();
  SetActive(buyCoinsWidget, false);
}

void ReviveDialog::Start() {
  BaseDialog::Start();
  GameManager* gm = GameManager::Instance;
  const int paidRevives = gm ? gm->costReviveTimes : 0;
  reviveCost = ReviveCostFor(paidRevives);
  if (engine::Text* t = reviveCostText.Get()) t->SetText(std::to_string(reviveCost));

  engine::Handle<engine::GameObject> widget = buyCoinsWidget;
  Invoke(kCoinsWidgetDelay, [widget] { SetActive(widget, true); });

  const int watchedToday = PlayerInfoManager::UpdateReviveByVideoNumber(0);
  if (engine::Text* t = freeAdsButtonText.Get())
    t->SetText("(" + std::to_string(watchedToday) + "/" +
               std::to_string(GameConfig::maxReviveByVideoNumber) + ")");

  const bool adRevivedHere = gm && gm->videoReviveTimes > 0;
  if (!PlayerInfoManager::CanWatchReviveVideo() || adRevivedHere ||
      (!GameManager::isDebugMode && !AnyAdLoaded())) {
    SetActive(freeAdsButton, false);
    if (engine::GameObject* cost = costButton.Get()) {
      engine::RectTransform& rt = engine::RectTransform::Of(*cost);
      rt.SetAnchoredPosition({0, rt.anchoredPosition().y});
    }
  }

  PauseMusic(engine());

  SetActive(FirstBoosters, paidRevives == 0);
  SetActive(MoreBoosters, paidRevives != 0);

  ShowProgress();
}

void ReviveDialog::ShowProgress() {
  const LevelManager* level = LevelManager::Instance;
  if (level && level->isBossLevel) {
    SetActive(GameProgressBar, false);
    return;
  }
  const float p = level ? std::clamp(level->GetGameProgesss(), 0.0f, 1.0f) : 0.0f;
  if (engine::Image* fill = GameProgressBarFill.Get()) fill->SetFillAmount(p);
  if (engine::GameObject* handle = GameProgressBarHandle.Get())
    engine::RectTransform::Of(*handle).SetAnchoredPosition(
        {p * kProgressWidth - kProgressWidth / 2, kProgressHandleY});
  if (engine::Text* t = GameProgressBarText.Get())
    t->SetText(std::to_string(static_cast<int>(std::floor(p * 100))) + "%");
}

bool ReviveDialog::MoreBoostersShown() const {
  const engine::GameObject* more = MoreBoosters.Get();
  return more && more->activeSelf();
}

void ReviveDialog::GiveReviveExtras(bool shield) {
  if (shield && GameManager::Instance)
    if (GamePlayer* player = GameManager::Instance->gamePlayer.Get()) player->EatShieldBooster();
  if (LevelManager* level = LevelManager::Instance)
    level->currentTimer = std::max(level->currentTimer, kMinTimerAfterRevive);
}

// Giving up -----------------------------------------------------------------------------------

void ReviveDialog::OnCloseButtonPressed() {
  if (isClosing()) return;
  if (GameManager* gm = GameManager::Instance) gm->GameOver();
  Close();
}

// Revive by coins -----------------------------------------------------------------------------

void ReviveDialog::OnCostReviveButtonPressed() {
  if (isClosing()) return;
  if (CoinsBalanceText::Balance() < reviveCost) {
    OpenCoinsDialog();
    return;
  }
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  const bool shield = MoreBoostersShown();
  if (shield)
    if (GamePlayer* player = gm->gamePlayer.Get()) player->EatShieldBooster();
  gm->costReviveTimes += 1;
  VelzoGame* sdk = VelzoGame::instance;
  if (sdk) sdk->Event("ReviveByCoins", LevelLabels::TwoDigitLabel());
  if (CoinsSystem* coins = gm->coinsSystem.Get()) coins->SpendCoins(reviveCost);
  if (sdk) sdk->SpendVirtualCurrency("Revive", "Diamond", reviveCost);
  gm->GotoCheckPoint();
  GiveReviveExtras(false);
  Close();
}

// Revive by ad --------------------------------------------------------------------------------

void ReviveDialog::OnFreeReviveButtonPressed() {
  if (isClosing()) return;
  if (PlayerInfoManager::UpdateReviveByVideoNumber(0) >= GameConfig::maxReviveByVideoNumber) {
    ToastMessageUtils::ShowMessage(engine(), kDailyLimitMessage, ToastMessageUtils::bottom,
                                   kToastSeconds);
    return;
  }
  if (GameManager::isDebugMode) {
    ReviveByAd();
    return;
  }
  VelzoGame* sdk = VelzoGame::instance;
  const bool rewarded = sdk && sdk->IsRewardedVideoLoaded();
  if (!rewarded && !(sdk && sdk->IsInterstitialLoaded())) {
    ToastMessageUtils::ShowMessage(engine(), kAdNotReadyMessage, ToastMessageUtils::bottom,
                                   kToastSeconds);
    if (sdk) sdk->LoadAllAds();
    return;
  }
  // The answer comes frames later from the bridge; by then the player may have given up.
  engine::Handle<ReviveDialog> self(this);
  const char* eventId = rewarded ? "WatchVideoAds" : "WatchInterstitialAds";
  auto onAdClosed = [self, eventId](bool ok, const std::string&) {
    ReviveDialog* dialog = self.Get();
    if (!ok || !dialog || dialog->isClosing()) return;
    if (VelzoGame* bridge = VelzoGame::instance) bridge->Event(eventId, "Revive");
    dialog->ReviveByAd();
  };
  if (rewarded)
    sdk->ShowRewardedVideo(VelzoAdPosition::POSITION_LEVEL_REVIVE, onAdClosed);
  else
    sdk->ShowInterstitial(VelzoAdPosition::POSITION_LEVEL_REVIVE, onAdClosed);
}

void ReviveDialog::ReviveByAd() {
  const bool shield = MoreBoostersShown();
  PlayerInfoManager::UpdateWatchReviveVideoTime();
  if (GameManager* gm = GameManager::Instance) {
    gm->GotoCheckPoint();
    gm->videoReviveTimes += 1;
  }
  Close();
  GiveReviveExtras(shield);
}

// The coin shop -------------------------------------------------------------------------------

void ReviveDialog::OpenCoinsDialog() {
  CoinShopDetour::Open(*this, kPath);
}

}  // namespace game
