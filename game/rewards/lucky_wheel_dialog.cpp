/*
 * Runs a wheel whose result is drawn before it starts to turn. Both buttons check their conditions
 * and lead to StartRotateWheel, which draws the segment, claims its reward, starts the tween and
 * sets two timers: payment at 8 s, idle again at 9 s. `spinning` blocks new spins and closing for
 * all that time, while adPending_ blocks new spins during an ad. The claim travels from
 * ClaimSegment to PaySegment, and callbacks that may outlive the dialog reach it through a handle
 * they test first.
 */
#include "game/rewards/lucky_wheel_dialog.hpp"

#include <cmath>
#include <string>

#include "engine/anim/ease.hpp"
#include "engine/anim/tween_runner.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/lucky_wheel_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/core/video_type.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/lucky_wheel_item.hpp"
#include "game/rewards/reward_claim.hpp"
#include "game/rewards/reward_hand_out.hpp"
#include "game/rewards/reward_look.hpp"
#include "game/screens/coin_shop_detour.hpp"
#include "game/screens/coins_balance_text.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

constexpr const char* kSpinSound = "LuckyWheel";

// Used as a plain read of the count: the change passed is 0.
int AdSpinsToday() {
  return PlayerInfoManager::UpdateSpinLuckyWheelByVideoNumber(0);
}

const GameConfig* Config() {
  return GameManager::Instance ? GameManager::Instance->gameConfig.Get() : nullptr;
}

}  // namespace

// The share of draws sets the odds: with even draws segment 9 comes up 3 times in 18, segment 7
// once. A draw outside the table counts as segment 1. Changing kDraws means changing the table
// with it.
int LuckyWheelDialog::SegmentOfDraw(int draw) {
  // Draw -> segment: 0-1 1, 2-3 2, 4-5 3, 6-7 4, 8-9 5, 10-11 6, 12 7, 13 8, 14-16 9, 17 10.
  static constexpr int kSegmentOf[kDraws] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 9, 9, 10};
  return draw >= 0 && draw < kDraws ? kSegmentOf[draw] : 1;
}

// Negative, as the wheel turns towards smaller angles: segment 1 ends at -3600, segment 4 at -3600
// - 36 * 3 = -3708, segment 10 at -3924.
float LuckyWheelDialog::FinalAngle(int segment) {
  return -kFullTurnsDegrees - kSegmentDegrees * static_cast<float>(segment - 1);
}

void LuckyWheelDialog::Start() {
  BaseDialog::Start();
  UpdateSpinButton();
  UpdateItemInfo();
}

// Also shows the close button, which is why the payment timer in StartRotateWheel hides it again
// after calling this.
void LuckyWheelDialog::UpdateSpinButton() {
  reward_look::Show(closeButton, true);
  if (engine::Text* t = spinCostText.Get())
    t->SetText("x" + std::to_string(GameConfig::spinLuckyWheel));
  const int adSpins = AdSpinsToday();
  if (engine::Text* t = freeText.Get())
    t->SetText("(" + std::to_string(adSpins) + "/" +
               std::to_string(GameConfig::maxSpinLuckyWheelByVideoNumber) + ")");
  if (adSpins < GameConfig::maxSpinLuckyWheelByVideoNumber) {
    if (engine::Image* free = freeSpinImage.Get()) free->material = spriteDefaultMaterial;
  } else {
    // The free button is only greyed here; pressing it still works and brings up the message that
    // no spin is left.
    if (engine::Image* free = freeSpinImage.Get()) free->material = uiGrayMaterial;
    if (engine::GameObject* cost = costSpinBtn.Get()) {
      engine::RectTransform& rt = engine::RectTransform::Of(*cost);
      rt.SetAnchoredPosition({rt.anchoredPosition().x, kCoinButtonAloneY});
    }
  }
  if (engine::Image* cost = costSpinImage.Get()) cost->material = spriteDefaultMaterial;
}

void LuckyWheelDialog::UpdateItemInfo() {
  reward_look::Show(buyCoinsWidget, false);
  // The delayed call captures a copy of the handle instead of the dialog, so it does not depend on
  // the dialog still being there.
  const engine::Handle<engine::GameObject> widget = buyCoinsWidget;
  Invoke(kCoinsWidgetDelay, [widget] { reward_look::Show(widget, true); });
  engine::GameObject* group = luckyWheelItemGroup.Get();
  if (!group) return;
  // Items are numbered from 1 in child order, so the order of the children decides which number
  // each one shows. A child without a LuckyWheelItem still uses up a number.
  int n = 0;
  for (engine::Transform* child : group->transform().children()) {
    ++n;
    if (auto* item = child->gameObject().GetComponentInChildren<LuckyWheelItem>(true))
      item->UpdateItem(n);
  }
}

// Spins -----------------------------------------------------------------------------------------

void LuckyWheelDialog::OnFreeSpinButtonPressed() {
  if (spinning || adPending_ || isClosing()) return;
  if (AdSpinsToday() >= GameConfig::maxSpinLuckyWheelByVideoNumber) {
    ToastMessageUtils::ShowMessage(engine(), kNoSpinsLeftMessage, ToastMessageUtils::bottom,
                                   kToastSeconds);
    return;
  }
  // Debug mode skips the ad but passes true, so PaySegment counts the spin like any other ad spin.
  if (GameManager::isDebugMode) {
    StartRotateWheel(true);
    return;
  }
  VelzoGame* sdk = VelzoGame::instance;
  // A rewarded video is preferred; an interstitial is the fallback and earns the same spin.
  const bool rewarded = sdk && sdk->IsRewardedVideoLoaded();
  const bool interstitial = !rewarded && sdk && sdk->IsInterstitialLoaded();
  if (!rewarded && !interstitial) {
    ToastMessageUtils::ShowMessage(engine(), kAdNotReadyMessage, ToastMessageUtils::bottom,
                                   kToastSeconds);
    if (sdk) sdk->LoadAllAds();
    return;
  }
  // Set before the ad is shown: if the callback ran inside the Show call, setting it afterwards
  // would leave it true and block both buttons.
  adPending_ = true;
  // The dialog can be closed while the ad is up, so the callback takes a handle to it, plus the
  // scene and engine it needs to pay without it.
  const engine::Handle<LuckyWheelDialog> self(this);
  const engine::Handle<BaseScene> scene = parentScene;
  engine::Engine* e = &engine();
  const char* eventId = rewarded ? "WatchVideoAds" : "WatchInterstitialAds";
  auto onAdClosed = [self, scene, e, eventId](bool ok, const std::string&) {
    LuckyWheelDialog* dialog = self.Get();
    if (dialog) dialog->adPending_ = false;
    // A failed or abandoned ad neither spins nor counts; adPending_ is already cleared, so the
    // player can try again.
    if (!ok) return;
    if (dialog && !dialog->isClosing())
      dialog->StartRotateWheel(true);
    else  // the wheel went away during the ad: the spin it earned is paid all the same
      PaySegment(*e, scene, ClaimSegment(*e, SegmentOfDraw(e->random().Range(0, kDraws))), true);
    if (VelzoGame* bridge = VelzoGame::instance)
      bridge->Event(eventId, std::string(engine::EnumName(VideoType::SpineLuckyWheel)));
  };
  if (rewarded)
    sdk->ShowRewardedVideo(VelzoAdPosition::POSITION_LUCKY_WHEEL, onAdClosed);
  else
    sdk->ShowInterstitial(VelzoAdPosition::POSITION_LUCKY_WHEEL, onAdClosed);
}

void LuckyWheelDialog::OnCostSpinButtonPressed() {
  if (spinning || adPending_ || isClosing()) return;
  // Short of coins, nothing is spent and no spin starts. The dialog's path goes along to the
  // detour.
  if (CoinsBalanceText::Balance() < GameConfig::spinLuckyWheel) {
    CoinShopDetour::Open(*this, kPath);
    return;
  }
  VelzoGame* sdk = VelzoGame::instance;
  if (sdk) sdk->SpendVirtualCurrency("spinLuckyWheel", "Diamond", GameConfig::spinLuckyWheel);
  GameManager* gm = GameManager::Instance;
  if (gm && gm->coinsSystem) gm->coinsSystem->SpendCoins(GameConfig::spinLuckyWheel);
  StartRotateWheel(false);
  if (sdk) sdk->Event("SpinLuckyWheelByCoins");
}

// Callers have already checked the coins or the daily count, and that no spin is running; none of
// it is checked again here.
void LuckyWheelDialog::StartRotateWheel(bool isFreeSpin) {
  PlaySoundFx(engine(), kSpinSound, 1);
  spinning = true;
  if (engine::Image* i = costSpinImage.Get()) i->material = uiGrayMaterial;
  if (engine::Image* i = freeSpinImage.Get()) i->material = uiGrayMaterial;
  reward_look::Show(closeButton, false);

  // The result is fixed here; the animation only leads to it.
  const int segment = SegmentOfDraw(engine().random().Range(0, kDraws));
  if (engine::GameObject* w = wheel.Get()) {
    // Where the wheel stands now, within one turn: every spin then turns it forward ten full
    // turns and more onto its segment, whatever the spins before it.
    engine::Transform& t = w->transform();
    // Segment 4 leaves the wheel at -3708, which becomes -108, the same position on screen.
    // Without this a next spin to segment 2, at -3636, would turn a mere 72 degrees, and
    // backwards.
    t.SetLocalRotation(std::fmod(t.localRotation(), 360.0f));
    engine()
        .ModuleOrCreate<engine::TweenRunner>()
        .LocalRotate(t, FinalAngle(segment), kSpinSeconds)
        .SetEase(engine::Ease::OutQuad);
  }
  // Gone before the wheel stops (its scene closed), the claim is let go and that pays it.
  std::shared_ptr<RewardClaim> claim = ClaimSegment(engine(), segment);
  const engine::Handle<LuckyWheelDialog> self(this);
  // Runs after the same time as the tween, so the reward appears as the wheel stops. The captured
  // claim keeps the reward alive until then.
  Invoke(kSpinSeconds, [self, claim, isFreeSpin] {
    LuckyWheelDialog* dialog = self.Get();
    if (!dialog) return;
    PaySegment(dialog->engine(), dialog->parentScene, claim, isFreeSpin);
    // Has to follow PaySegment, which counts an ad spin, so that the number shown includes this
    // one.
    dialog->UpdateSpinButton();
    // Still turning for the close button until the reward has shown.
    reward_look::Show(dialog->closeButton, false);
  });
  // `spinning` stays true for one second past the payment, so the dialog cannot close as the
  // reward appears.
  Invoke(kIdleAfterSeconds, [self] {
    if (LuckyWheelDialog* dialog = self.Get()) {
      dialog->spinning = false;
      reward_look::Show(dialog->closeButton, true);
    }
  });
}

// Static, so that the ad callback can claim a spin after the dialog has gone. Each failure is
// logged and gives null, which PaySegment accepts.
std::shared_ptr<RewardClaim> LuckyWheelDialog::ClaimSegment(engine::Engine& engine, int segment) {
  const GameConfig* config = Config();
  if (!config) {
    engine.log().Error("lucky wheel: no game configuration; the spin pays nothing");
    return nullptr;
  }
  const auto kind = config->luckyWheelItemType.find(segment);
  const auto amount = config->luckyWheelItemAmount.find(segment);
  // Kind and amount come from separate tables, and a segment needs an entry in both.
  if (kind == config->luckyWheelItemType.end() || amount == config->luckyWheelItemAmount.end()) {
    engine.log().Error("lucky wheel: no segment " + std::to_string(segment));
    return nullptr;
  }
  return std::make_shared<RewardClaim>(kind->second, amount->second);
}

void LuckyWheelDialog::PaySegment(engine::Engine& engine, engine::Handle<BaseScene> scene,
                                  std::shared_ptr<RewardClaim> claim, bool isFreeSpin) {
  // Counted even when the claim is null. Without a lucky wheel system the watch time is updated
  // directly instead.
  if (isFreeSpin) {
    GameManager* gm = GameManager::Instance;
    if (gm && gm->luckyWheelSystem)
      gm->luckyWheelSystem->SpinLuckyWheelByVideo();
    else
      PlayerInfoManager::UpdateWatchLuckyWheelVideoTime();
  }
  if (claim) RewardHandOut::Show(engine, scene.Get(), std::move(claim));
}

void LuckyWheelDialog::OnCloseButtonPressed() {
  Close();
}

void LuckyWheelDialog::Close() {
  // Sits in the override so that every call to Close is covered, not just the button's. A pending
  // ad does not block closing: its callback then pays the spin without the wheel.
  if (spinning) return;
  BaseDialog::Close();
}

void LuckyWheelDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<LuckyWheelDialog>("LuckyWheelDialog")
      .Base<BaseDialog>()
      .Field("wheel", &LuckyWheelDialog::wheel)
      .Field("closeButton", &LuckyWheelDialog::closeButton)
      .Field("costSpinImage", &LuckyWheelDialog::costSpinImage)
      .Field("freeSpinImage", &LuckyWheelDialog::freeSpinImage)
      .Field("costSpinBtn", &LuckyWheelDialog::costSpinBtn)
      .Field("freeSpinBtn", &LuckyWheelDialog::freeSpinBtn)
      .Field("spinCostText", &LuckyWheelDialog::spinCostText)
      .Field("freeText", &LuckyWheelDialog::freeText)
      .Field("buyCoinsWidget", &LuckyWheelDialog::buyCoinsWidget)
      .Field("luckyWheelItemGroup", &LuckyWheelDialog::luckyWheelItemGroup)
      .Field("spinning", &LuckyWheelDialog::spinning)
      .Op("OnFreeSpinButtonPressed", &LuckyWheelDialog::OnFreeSpinButtonPressed)
      .Op("OnCostSpinButtonPressed", &LuckyWheelDialog::OnCostSpinButtonPressed)
      .Op("OnCloseButtonPressed", &LuckyWheelDialog::OnCloseButtonPressed)
      .Op("StartRotateWheel", &LuckyWheelDialog::StartRotateWheel)
      .Op("UpdateSpinButton", &LuckyWheelDialog::UpdateSpinButton)
      .Op("UpdateItemInfo", &LuckyWheelDialog::UpdateItemInfo);
}

}  // namespace game
