/*
 * Offers a booster in exchange for watching an advertisement. Awake sets up the board for a random
 * or a definite booster, and Update shows or hides the tip by the player's distance. A press of
 * the button tries a rewarded video first, then an interstitial, and otherwise shows a message or,
 * in debug mode, grants the reward at once. The paths that grant something meet in Reward, which
 * passes the booster to the in-game menu and hides the gift.
 */
#include "game/level/game_ad_gift.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/content/art_sprite.hpp"
#include "game/content/template_kit.hpp"
#include "game/core/video_type.hpp"
#include "game/flow/game_manager.hpp"
#include "game/hud/game_menu_manager.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
// The booster's icon on its board, and the tip over the gift.
constexpr engine::Vec2 kIconAt{0, 1.08f};
constexpr engine::Vec2 kTipsAt{0, 1.9f};

// Skips an empty handle, so a gift that lacks one of its parts can still wake.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

// Translates the in-game reward kinds to the general booster kinds by name and not by casting, so
// the two enums need not share their numbers. Anything else becomes None.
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
  // The enum's name is the end of the sprite path, so a renamed kind needs its icon renamed too.
  return "Art/Ui#ui/booster_" + std::string(engine::EnumName(boosterType));
}

void GameAdGift::Awake() {
  gameObject().SetActive(true);
  SetActive(WatchTips, false);
  // None stands for a random booster. Just one of the two boards is switched on, and the icon is
  // filled in only for a definite booster.
  const bool random = inGameRewardBoosterType == InGameBoosterType::None;
  SetActive(RandomBooster, random);
  SetActive(DefiniteBooster, !random);
  if (!random && BoosterIcon) {
    // The art's icons are the ones the shared icon library hands out, at their native size.
    BoosterIcon->SetSprite(BoosterIconSprite(GetBoosterType(inGameRewardBoosterType)));
  }
}

void GameAdGift::Start() {
  // Update measures from this recorded point and not from the live transform.
  AdGiftBoradPosition = transform().position();
}

void GameAdGift::Update() {
  const GamePlayer* player = CurrentPlayer();
  if (!player || !WatchTips || !player->isPlaying) return;
  const engine::Vec2 d = player->transform().position().xy() - AdGiftBoradPosition.xy();
  // Squared lengths are compared with squared limits, which saves the square root. Showing and
  // hiding have separate limits: while neither is crossed the tip keeps its state, and the
  // activeSelf tests mean SetActive is called only on a change.
  const float distanceSqr = d.SqrLength();
  if (distanceSqr < kShowDistanceSqr && !WatchTips->activeSelf())
    WatchTips->SetActive(true);
  else if (distanceSqr > kHideDistanceSqr && WatchTips->activeSelf())
    WatchTips->SetActive(false);
}

void GameAdGift::OnWatchAdsButtonPressed() {
  VelzoGame* sdk = VelzoGame::instance;
  // The callbacks below hold a handle instead of a bare this, because the gift may be gone by the
  // time the advertisement ends; they test it before calling Reward.
  const engine::Handle<GameAdGift> self(this);
  if (sdk && sdk->IsRewardedVideoLoaded()) {
    sdk->ShowRewardedVideo(VelzoAdPosition::POSITION_IN_GAME,
                           [self](bool earned, const std::string&) {
                             // If the reward was not earned nothing happens here, and the gift
                             // stays for another try.
                             if (earned && self) self->Reward("WatchVideoAds");
                           });
  } else if (sdk && sdk->IsInterstitialLoaded()) {
    sdk->ShowInterstitial(VelzoAdPosition::POSITION_IN_GAME,
                          [self](bool shown, const std::string&) {
                            if (shown && self) self->Reward("WatchInterstitialAds");
                          });
  } else if (!GameManager::isDebugMode) {
    constexpr int kBottom = 1;
    // Without a toast function the message still reaches the log.
    if (sdk && sdk->showToast)
      sdk->showToast(kAdNotReadyMessage, kBottom, kToastSeconds);
    else
      log().Info(std::string("toast: ") + kAdNotReadyMessage);
  } else {
    // Debug mode with no advertisement ready: the reward comes without one, and the null name
    // keeps an analytics event from being sent.
    Reward(nullptr);
  }
}

void GameAdGift::Reward(const char* analyticsEvent) {
  if (analyticsEvent && VelzoGame::instance)
    VelzoGame::instance->Event(analyticsEvent,
                               std::string(engine::EnumName(VideoType::InGameAddBooster)));
  // The menu gets the gift's own kind as a number, None included, so settling what a random gift
  // gives is left to the menu.
  if (GameMenuManager* menu = GameMenuManager::Instance)
    menu->RewardAdFreeBooster(static_cast<int>(inGameRewardBoosterType));
  else
    log().Warn("ad gift: no in-game menu to grant the booster");
  gameObject().SetActive(false);
}

void GameAdGift::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameAdGift>("GameAdGift")
      .Field("inGameRewardBoosterType", &GameAdGift::inGameRewardBoosterType)
      .Field("WatchTips", &GameAdGift::WatchTips)
      .Field("RandomBooster", &GameAdGift::RandomBooster)
      .Field("DefiniteBooster", &GameAdGift::DefiniteBooster)
      .Field("BoosterIcon", &GameAdGift::BoosterIcon)
      .Field("AdGiftBoradPosition", &GameAdGift::AdGiftBoradPosition)
      .Field("hasShowTips", &GameAdGift::hasShowTips)
      .Op("OnWatchAdsButtonPressed", &GameAdGift::OnWatchAdsButtonPressed);
}

void GameAdGift::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  auto& gift = root.AddComponent<GameAdGift>();
  engine::GameObject& random = kit::Child(root, "RandomBooster");
  kit::AnimatedSprite(random, kMarkerOrder, nullptr, "Art/Items#adgift/random");
  engine::GameObject& definite = kit::Child(root, "DefiniteBooster");
  kit::AnimatedSprite(definite, kMarkerOrder, nullptr, "Art/Items#adgift/board");
  engine::GameObject& icon = kit::Child(definite, "BoosterIcon", kIconAt);
  // Has no sprite yet; Awake sets it from the gift's kind. The order is one higher than the
  // board's so that the icon is drawn over it.
  kit::AnimatedSprite(icon, kMarkerOrder + 1, nullptr);
  engine::GameObject& tips = kit::Child(root, "WatchTips", kTipsAt);
  kit::AnimatedSprite(tips, kPickUpOrder, nullptr, "Art/Items#adgift/tips");
  // Awake and Update reach the children only through these handles and never search by name, so a
  // part that is not linked here is neither shown nor hidden by them.
  gift.RandomBooster = &random;
  gift.DefiniteBooster = &definite;
  gift.BoosterIcon = icon.GetComponent<ArtSprite>();
  gift.WatchTips = &tips;
}

}  // namespace game
