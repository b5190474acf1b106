#include "game/level/game_ad_gift.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "game/content/art_sprite.hpp"
#include "game/core/video_type.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/named_components.hpp"
#include "game/level/level_contacts.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

BoosterType GameAdGift::GetBoosterType(InGameBoosterType inGameRewardBoosterType) {
  switch (inGameRewardBoosterType) {
    case InGameBoosterType::HealthPack:
      return BoosterType::HealthPack;
    case InGameBoosterType::BulletPack:
      return BoosterType::BulletPack;
    case InGameBoosterType::Magnetic:
      return BoosterType::Magnetic;
    case InGameBoosterType::RunShoes:
      return BoosterType::RunShoes;
    case InGameBoosterType::Shield:
      return BoosterType::Shield;
    default:
      return BoosterType::None;
  }
}

std::string GameAdGift::BoosterIconSprite(BoosterType boosterType) {
  return "Art/Ui#ui/booster_" + std::string(engine::EnumName(boosterType));
}

void GameAdGift::Awake() {
  gameObject().SetActive(true);
  SetActive(WatchTips, false);
  const bool random = inGameRewardBoosterType == InGameBoosterType::None;
  SetActive(RandomBooster, random);
  SetActive(DefiniteBooster, !random);
  if (!random && BoosterIcon) {
    // The art's icons are the ones the shared icon library hands out, at their native size.
    BoosterIcon->SetSprite(BoosterIconSprite(GetBoosterType(inGameRewardBoosterType)));
  }
}

void GameAdGift::Start() {
  AdGiftBoradPosition = transform().position();
}

void GameAdGift::Update() {
  const GamePlayer* player = CurrentPlayer();
  if (!player || !WatchTips || !player->isPlaying) return;
  const engine::Vec2 d = player->transform().position().xy() - AdGiftBoradPosition.xy();
  const float distanceSqr = d.SqrLength();
  if (distanceSqr < kShowDistanceSqr && !WatchTips->activeSelf())
    WatchTips->SetActive(true);
  else if (distanceSqr > kHideDistanceSqr && WatchTips->activeSelf())
    WatchTips->SetActive(false);
}

void GameAdGift::OnWatchAdsButtonPressed() {
  VelzoGame* sdk = VelzoGame::instance;
  const engine::Handle<GameAdGift> self(this);
  if (sdk && sdk->IsRewardedVideoLoaded()) {
    sdk->ShowRewardedVideo(VelzoAdPosition::POSITION_IN_GAME,
                           [self](bool earned, const std::string&) {
                             if (earned && self) self->Reward("WatchVideoAds");
                           });
  } else if (sdk && sdk->IsInterstitialLoaded()) {
    sdk->ShowInterstitial(VelzoAdPosition::POSITION_IN_GAME,
                          [self](bool shown, const std::string&) {
                            if (shown && self) self->Reward("WatchInterstitialAds");
                          });
  } else if (!GameManager::isDebugMode) {
    constexpr int kBottom = 1;
    if (sdk && sdk->showToast)
      sdk->showToast(kAdNotReadyMessage, kBottom, kToastSeconds);
    else
      log().Info(std::string("toast: ") + kAdNotReadyMessage);
  } else {
    Reward(nullptr);
  }
}

void GameAdGift::Reward(const char* analyticsEvent) {
  if (analyticsEvent && VelzoGame::instance)
    VelzoGame::instance->Event(analyticsEvent,
                               std::string(engine::EnumName(VideoType::InGameAddBooster)));
  if (!NamedComponents::Call(engine(), "GameMenuManager", "RewardAdFreeBooster",
                             {static_cast<int>(inGameRewardBoosterType)}))
    log().Warn("ad gift: no in-game menu to grant the booster");
  gameObject().SetActive(false);
}

}  // namespace game
