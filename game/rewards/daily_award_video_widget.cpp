/*
 * Supplies the daily video's part of the shared daily widget: its unlock level, its countdown, its
 * label sizes and what a press does. A press gives a message while waiting; otherwise it leads
 * through a rewarded ad, or directly in debug mode, to Claim, which records the video before
 * showing the coins.
 */
#include "game/rewards/daily_award_video_widget.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/daily_watch_video_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/video_type.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_scene.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/daily_widget_look.hpp"
#include "game/rewards/level_map_gate.hpp"
#include "game/rewards/reward_hand_out.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

int DailyAwardVideoWidget::UnlockLevel() const {
  return GameConfig::openDailyVideoAwardLevel;
}

DailyCountdownSystem* DailyAwardVideoWidget::System() const {
  return GameManager::Instance ? GameManager::Instance->dailyWatchVideoSystem.Get() : nullptr;
}

// Debug mode needs no ad, just as in OnButtonPressed. Otherwise either kind of loaded ad lights
// the dot.
bool DailyAwardVideoWidget::RedDotWhenAvailable() const {
  VelzoGame* sdk = VelzoGame::instance;
  return GameManager::isDebugMode ||
         (sdk && (sdk->IsRewardedVideoLoaded() || sdk->IsInterstitialLoaded()));
}

void DailyAwardVideoWidget::OnWaiting() {
  if (engine::Text* t = labelText.Get()) t->fontSize = kCountdownFontSize;
}

void DailyAwardVideoWidget::OnAvailable() {
  if (engine::Text* t = labelText.Get()) t->fontSize = kAvailableFontSize;
}

void DailyAwardVideoWidget::OnButtonPressed() {
  const engine::Text* label = labelText.Get();
  VelzoGame* sdk = VelzoGame::instance;
  // The label doubles as the state: a press counts as available only while the text contains
  // "+10". A countdown such as "10:00" has no plus sign and is refused.
  if (!label || label->text().find(kAvailableLabel) == std::string::npos) {
    ToastMessageUtils::ShowMessage(engine(), kNotReadyMessage, ToastMessageUtils::bottom,
                                   LevelMapGate::kToastSeconds);
    // A press that comes too early still asks for ads to be loaded.
    if (sdk) sdk->LoadAllAds();
    return;
  }
  // The ad's callback captures the engine and not this widget, which may be destroyed before the
  // answer comes.
  engine::Engine* e = &engine();
  if (GameManager::isDebugMode) {
    Claim(*e);
    return;
  }
  if (!sdk) {
    ToastMessageUtils::ShowMessage(engine(), kAdNotReadyMessage, ToastMessageUtils::bottom,
                                   LevelMapGate::kToastSeconds);
    return;
  }
  // Only an earned ad pays, once (the bridge keeps one pending reward); its answer may come
  // after the level map has gone.
  sdk->ShowRewardAd(VelzoAdPosition::POSITION_FREE_COINS, VideoType::ClaimDailyDiamonds,
                    [e] { Claim(*e); });
}

// Static, so it can run without the widget. The game manager and the scene are looked up at
// payment time, and the scene may be null once the level map has gone.
void DailyAwardVideoWidget::Claim(engine::Engine& engine) {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->dailyWatchVideoSystem) gm->dailyWatchVideoSystem->ClaimDailyBounsVideo();
  LevelScene* scene = engine.FindObjectOfType<LevelScene>();
  RewardHandOut::Show(engine, scene, BoosterType::Coin, kRewardCoins);
}

void DailyAwardVideoWidget::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyAwardVideoWidget>("DailyAwardVideoWidget").Base<DailyFeatureWidget>();
}

void DailyAwardVideoWidget::BuildTemplate(engine::GameObject& root) {
  auto& widget = root.AddComponent<DailyAwardVideoWidget>();
  const DailyWidgetLook look = DailyWidgetLook::Build(root, "video", kAvailableLabel);
  widget.labelText = look.label;
  widget.redDot = look.redDot;
  // Bound through the base class; the call is virtual, so it reaches this class's OnButtonPressed.
  look.button->onClick.AddListener(
      InterfacePieces::Calling<DailyFeatureWidget>(widget, &DailyFeatureWidget::OnButtonPressed));
}

}  // namespace game
