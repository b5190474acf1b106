#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/core/booster_type.hpp"
#include "game/core/in_game_booster_type.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class ArtSprite;

// A board in the level that offers a booster for watching an ad: a random one
// (inGameRewardBoosterType None), or the one it shows. The prompt to watch appears while the
// player stands within 2 units of it and goes beyond about 2.05 (a dead player changes nothing);
// the prompt's button calls OnWatchAdsButtonPressed. Used once: the board hides for the rest of
// the level once the booster is granted.
class GameAdGift : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  // Closer than this (squared distance) the prompt shows; farther than kHideDistanceSqr it
  // hides, and in between nothing changes.
  static constexpr float kShowDistanceSqr = 4.0f;
  static constexpr float kHideDistanceSqr = 4.2f;
  static constexpr const char* kAdNotReadyMessage = "Ad not ready yet";
  static constexpr float kToastSeconds = 1.0f;

  InGameBoosterType inGameRewardBoosterType = InGameBoosterType::None;
  engine::Handle<engine::GameObject> WatchTips;        // the prompt inviting to watch an ad
  engine::Handle<engine::GameObject> RandomBooster;    // the random look of the board
  engine::Handle<engine::GameObject> DefiniteBooster;  // the look showing the booster
  engine::Handle<ArtSprite> BoosterIcon;               // the picture on the definite look
  engine::Vec3 AdGiftBoradPosition{};                  // where the board stands (at start)
  bool hasShowTips = false;                            // not used

  // The booster kind of an in-level booster button; None for anything else.
  static BoosterType GetBoosterType(InGameBoosterType inGameRewardBoosterType);
  // The art of a booster's icon ("Art/Ui#ui/booster_Shield").
  static std::string BoosterIconSprite(BoosterType boosterType);

  // The board shows, the prompt hides, and the look fits the offer.
  void Awake() override;
  // Records where the board stands.
  void Start() override;
  // Shows or hides the prompt by the player's distance.
  void Update() override;

  // The prompt's button: a rewarded video (else an interstitial) that, once watched, grants the
  // booster and hides the board; without either, the toast "Ad not ready yet" (in debug mode
  // the booster at once).
  void OnWatchAdsButtonPressed();

 private:
  // Reports the watched ad, grants the booster through the in-game menu and hides the board.
  void Reward(const char* analyticsEvent);
};

}  // namespace game
