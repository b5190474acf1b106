#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/core/in_game_booster_type.hpp"

namespace engine {
class GameObject;
class Image;
class Joystick;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class GamePlayer;
class InGameBoosterButton;

// The heads-up display of a level: the counters (score, golds, bullets, coins, timer) with
// their "Change" pulse, the golds that fly to the coin counter as coins, the level's progress,
// the touch controls (direction buttons or the on-screen stick, as the settings chose), jump
// and fire, and the free boosters of the ad rewards. The handlers act only while playing.
class GameUi : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr const char* kEarnItemDialog = "Prefabs/Dialogs/EarnItemDialog";
  static constexpr const char* kEarnItemsDialog = "Prefabs/Dialogs/EarnItemsDialog";
  // Units a second of the coin that flies to the coin counter, and its distances (interface
  // units) for the fade-out and the arrival.
  static constexpr float kExchangeSpeed = 120;
  static constexpr float kExchangeFadeDistance = 15;
  static constexpr float kExchangeArriveDistance = 0.1f;
  // The flight takes at most this long (seconds; faster than its speed when it must), rising the
  // last stretch (interface units) straight up into the counter; the gold counter counts down
  // to the golds left over this long.
  static constexpr float kExchangeLongestFlight = 0.9f;
  static constexpr float kExchangeRiseUnder = 70;
  static constexpr float kExchangeCountDown = 0.6f;
  // Seconds between a reward dialog opening and the reward taking effect.
  static constexpr float kRewardDelay = 1.5f;
  // The progress bar's handle runs from x = -230 to 230 at y = 15.
  static constexpr float kProgressWidth = 460;
  static constexpr float kProgressHandleY = 15;

  engine::Handle<engine::GameObject> timerPanel;
  engine::Handle<engine::Text> timerText;
  engine::Handle<engine::Text> scoreText;
  engine::Handle<engine::Text> goldText;
  engine::Handle<engine::Text> bulletText;
  engine::Handle<engine::Text> coinText;
  // By InGameBoosterType: HealthPack, BulletPack, Magnetic, RunShoes, Shield.
  std::vector<engine::Handle<InGameBoosterButton>> AllInGameBoosters;
  engine::Handle<engine::GameObject> shootBtn;
  engine::Handle<engine::Joystick> variableJoystick;
  engine::Handle<engine::GameObject> buttonController;
  bool useJoystick = false;
  // The jump button; it steps aside with the stick and the fire button while the player plays
  // with keys or a gamepad, and comes back at the first touch or click.
  engine::Handle<engine::GameObject> jumpBtn;
  bool longPressJump = false;
  engine::Handle<engine::GameObject> exchangeCoin;
  engine::Handle<engine::GameObject> secondHealth;
  engine::Handle<engine::GameObject> GameProgressBar;
  engine::Handle<engine::Image> GameProgressBarFill;
  engine::Handle<engine::Image> GameProgressBarHandle;
  float jumpDelay = 0.25f;

  // Run time.
  bool isJumpDown = false;
  float lastJumpIsDownTime = 0;
  bool isExchange = false;

  // Button handlers (only while playing).
  void MoveLeft();
  void MoveRight();
  void MoveStop();
  void FallDown();
  void Jump();
  void JumpOff();
  void BulletAttack();

  // One free use of a booster (-1: a random one, as the ad gift offers).
  void RewardAdFreeBooster(int boosterIndex);
  // The start-of-level video reward: the reward dialog, then an extra heart, ten bullets and
  // the doubled golds and shield for the rest of the level.
  void RewardAdFreeBoosters();
  // The booster a random ad gift gives, for a draw 0..4 and the player's state now.
  static InGameBoosterType RandomGiftBooster(int draw, int health, int totalBullets);

  bool touchControlsShown() const { return touchControlsShown_; }

  // First activation: the control mode, the start reward, the progress bar.
  void Start() override;
  // Counters, the coin flight, the stick, the held jump, the progress bar, the touch controls
  // stepping aside for keys, and the booster keys.
  void Update() override;

 private:
  GamePlayer* Player() const;
  bool Playing() const;
  // Writes `value` with `digits` digits; fires "Change" when it grew.
  void ShowCounter(const engine::Handle<engine::Text>& text, int value, int digits, int& shown);
  // One step of the coin flying from the player to the coin counter.
  void StepExchange(float dt);
  InGameBoosterButton* Booster(InGameBoosterType type) const;

  // The stick (or the direction buttons), jump and fire on show or aside, from the last thing
  // the player pressed: keys and gamepads put them aside, the screen brings them back.
  void UpdateTouchControls();
  void SetTouchControlsShown(bool shown);
  // Keys 1 to 5 press the five booster buttons.
  void ReadBoosterKeys();

  bool touchControlsShown_ = true;
  int shownGolds_ = 0;
  int shownBullets_ = 0;
  int shownCoins_ = 0;
  int shownScore_ = -1;
  int shownTimer_ = -1;
  bool stickWasMoving_ = false;
  // The running gold-to-coin flight: its speed, how long it has flown, and the golds on the
  // counter when it began.
  float exchangeSpeed_ = kExchangeSpeed;
  float exchangeTime_ = 0;
  int exchangeGoldsFrom_ = 0;
  bool exchangeRising_ = false;  // under its counter now, rising into it
};

}  // namespace game
