/*
 * Runs the in-level HUD: passes touch, stick and number-key input to the player, keeps the
 * counters, timer and progress bar in step with the managers, and hands out ad rewards. Start
 * picks the control layout and gives a waiting start reward; from then on Update polls GameManager
 * and LevelManager and compares them with the last values shown, so labels are rewritten on
 * change. When golds add up to a coin, Update starts an exchange and StepExchange flies the coin
 * frame by frame, with isExchange holding back the coin counter until it lands. Handlers do
 * nothing without a player or outside the Playing state.
 */
#include "game/hud/game_ui.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/named_components.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/hud/in_game_booster_button.hpp"
#include "game/player/game_player.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "game/rewards/earn_items_dialog.hpp"

namespace game {

namespace {

// The random ad gift gives a health pack below full health and a bullet pack below this many
// bullets (a shield otherwise); it draws one of five.
constexpr int kFullHealth = 3;
constexpr int kFewBullets = 10;
constexpr int kGiftDraws = 5;
// The free start boosters' bullets.
constexpr int kStartBoosterBullets = 10;
// Digits of the score, the other counters and the timer's minutes and seconds.
constexpr int kScoreDigits = 5;
constexpr int kCounterDigits = 3;
constexpr int kTimerDigits = 2;
constexpr int kSecondsAMinute = 60;

constexpr const char* kChange = "Change";
constexpr const char* kFadeOut = "FadeOut";

// Pads with zeros to at least `digits` characters and never cuts a longer number: Digits(7, 3) is
// "007" and Digits(1234, 3) is "1234". A minus sign takes up one of the places.
std::string Digits(int value, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
  return buffer;
}

void SetObjectActive(engine::GameObject* object, bool active) {
  // Skipping a call that changes nothing lets Update ask for the same state every frame.
  if (object && object->activeSelf() != active) object->SetActive(active);
}

// Fires `trigger` on the object's animator unless the animator is already in that state.
void Fire(engine::GameObject* object, const char* trigger) {
  if (!object) return;
  engine::Animator* animator = object->GetComponent<engine::Animator>();
  // The guard compares the trigger's name with a state's name, so the animator's state must be
  // named like its trigger ("Change", "FadeOut").
  if (animator && !animator->IsInState(trigger)) animator->SetTrigger(trigger);
}

}  // namespace

// Null when there is no manager or its player handle is empty, so callers check the result before
// use.
GamePlayer* GameUi::Player() const {
  return GameManager::Instance ? GameManager::Instance->gamePlayer.Get() : nullptr;
}

bool GameUi::Playing() const {
  return GameManager::Instance && GameManager::Instance->gameState == GameState::Playing;
}

// The enum value doubles as the slot in AllInGameBoosters, so the list's order must follow the
// enum. None, values past the end and empty slots all give null.
InGameBoosterButton* GameUi::Booster(InGameBoosterType type) const {
  const auto index = static_cast<std::size_t>(type);
  if (type == InGameBoosterType::None || index >= AllInGameBoosters.size()) return nullptr;
  return AllInGameBoosters[index].Get();
}

// Handlers -----------------------------------------------------------------------------------

void GameUi::MoveLeft() {
  // A button gives the full amount, with the sign for the direction; the joystick in Update passes
  // its own reading instead.
  if (GamePlayer* p = Player(); p && Playing()) p->MoveLeft(-1);
}

void GameUi::MoveRight() {
  if (GamePlayer* p = Player(); p && Playing()) p->MoveRight(1);
}

void GameUi::MoveStop() {
  if (GamePlayer* p = Player(); p && Playing()) p->StopMove();
}

void GameUi::FallDown() {
  if (GamePlayer* p = Player(); p && Playing()) p->FallDown();
}

void GameUi::Jump() {
  GamePlayer* p = Player();
  if (!p || !Playing()) return;
  p->Jump(true);
  isJumpDown = true;
  // Starts the wait for the held-button repeat: Update jumps again once jumpDelay has passed since
  // this time, for as long as isJumpDown stays set.
  lastJumpIsDownTime = static_cast<float>(time().time);
}

void GameUi::JumpOff() {
  GamePlayer* p = Player();
  if (!p || !Playing()) return;
  p->JumpOff();
  isJumpDown = false;
}

void GameUi::BulletAttack() {
  if (GamePlayer* p = Player(); p && Playing()) p->BulletAttack();
}

// Rewards --------------------------------------------------------------------------------------

InGameBoosterType GameUi::RandomGiftBooster(int draw, int health, int totalBullets) {
  // At full health and with enough bullets, draws 0 and 1 turn into shields as well, so three
  // draws of the five give a shield. With 2 health, draw 0 gives a health pack.
  switch (draw) {
    case 0:
      return health < kFullHealth ? InGameBoosterType::HealthPack : InGameBoosterType::Shield;
    case 1:
      return totalBullets < kFewBullets ? InGameBoosterType::BulletPack : InGameBoosterType::Shield;
    case 2:
      return InGameBoosterType::Magnetic;
    case 3:
      return InGameBoosterType::RunShoes;
    default:
      return InGameBoosterType::Shield;
  }
}

void GameUi::RewardAdFreeBooster(int boosterIndex) {
  InGameBoosterType type = static_cast<InGameBoosterType>(boosterIndex);
  if (boosterIndex == -1) {
    const GamePlayer* p = Player();
    const int bullets = GameManager::Instance ? GameManager::Instance->totalBullets : 0;
    // Without a player health counts as 0, so draw 0 gives a health pack.
    type = RandomGiftBooster(engine().random().Range(0, kGiftDraws), p ? p->health : 0, bullets);
  }
  InGameBoosterButton* button = Booster(type);
  if (!button) {
    log().Error("HUD: no booster button " + std::to_string(boosterIndex));
    return;
  }
  // The dialog is only the show: without a scene the free use is still given after the delay.
  if (BaseScene* scene = engine().FindObjectOfType<BaseScene>()) {
    // The reward flies to the button; the free use itself is the button's, below.
    const BoosterType booster = button->boosterType;
    // Position and type are copied now, so the dialog's setup does not need the button itself.
    const engine::Vec3 target = button->transform().position();
    scene->OpenDialog<EarnItemDialog>(
        kEarnItemDialog,
        [booster, target](EarnItemDialog& dialog) { dialog.LoadEarnItem(booster, 0, target); },
        true, EarnItemDialog::kBackdrop);
  }
  // The button may be gone when the delay ends, so the callback holds a handle and looks it up
  // again.
  engine::Handle<InGameBoosterButton> target = button;
  Invoke(kRewardDelay, [target] {
    if (InGameBoosterButton* b = target.Get()) {
      b->isFree = true;
      b->UpdateButtonInfo();
    }
  });
}

void GameUi::RewardAdFreeBoosters() {
  const GameManager* manager = GameManager::Instance;
  const GameConfig* config = manager ? manager->gameConfig.Get() : nullptr;
  if (BaseScene* scene = engine().FindObjectOfType<BaseScene>(); scene && config) {
    const BoosterAmounts rewards = config->StartGameRewards;
    scene->OpenDialog<EarnItemsDialog>(
        kEarnItemsDialog,
        [rewards](EarnItemsDialog& dialog) { dialog.LoadEarnItems(rewards, true); }, true,
        EarnItemsDialog::kBackdrop);
  }
  // The gift is handed out after the delay even when no scene or config was there to open the
  // dialog.
  Invoke(kRewardDelay, [this] {
    if (GamePlayer* p = Player()) p->AddHealth(1, secondHealth.Get());
    if (GameManager* gm = GameManager::Instance) {
      gm->AddBullet(kStartBoosterBullets);
      // Set before the shield button refreshes, so the refresh can already see it.
      gm->watchStartBoosterAd = true;
    }
    if (InGameBoosterButton* shield = Booster(InGameBoosterType::Shield))
      shield->UpdateButtonInfo();
  });
}

// Frames -----------------------------------------------------------------------------------------

void GameUi::Start() {
  // With nothing saved the default 0 selects the buttons. The stick and the button group are never
  // both on.
  useJoystick = GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::JoystickMode, 0) == 1;
  if (engine::Joystick* stick = variableJoystick.Get())
    SetObjectActive(&stick->gameObject(), useJoystick);
  SetObjectActive(buttonController.Get(), !useJoystick);
  // A player who came in on keys or a gamepad starts without the touch controls (on a phone
  // nothing has been pressed but the screen, so they show).
  touchControlsShown_ = true;
  UpdateTouchControls();

  if (GameManager* gm = GameManager::Instance) {
    // Cleared before the reward is given, because the reward's delayed call sets it again.
    // rewardBooster is cleared afterwards so that one grant is not repeated by the next Start.
    gm->watchStartBoosterAd = false;
    if (gm->rewardBooster) RewardAdFreeBoosters();
    gm->rewardBooster = false;
  }
  // A missing LevelManager counts as an ordinary level, which keeps the bar.
  const bool boss = LevelManager::Instance && LevelManager::Instance->isBossLevel;
  SetObjectActive(GameProgressBar.Get(), !boss);
}

// `shown` is the caller's memory of the last value. Going from 5 to 7 with three digits fires
// "Change" and writes "007"; going down to 4 writes "004" without the animation. An empty label is
// filled even if the value is unchanged. Without a label `shown` stays as it was.
void GameUi::ShowCounter(const engine::Handle<engine::Text>& text, int value, int digits,
                         int& shown) {
  engine::Text* label = text.Get();
  if (!label) return;
  if (shown < value) Fire(&label->gameObject(), kChange);
  if (shown != value || label->text().empty()) label->SetText(Digits(value, digits));
  shown = value;
}

void GameUi::UpdateTouchControls() {
  const engine::Input* input = engine().Module<engine::Input>();
  if (!input) return;
  const engine::InputDevice device = input->lastDevice();
  // A tutorial page points at the button it teaches: the controls show while one is open.
  const GameManager* gm = GameManager::Instance;
  const bool teaching = gm && gm->showUserGuide;
  const bool keys =
      !teaching && (device == engine::InputDevice::Keys || device == engine::InputDevice::Gamepad);
  // Equal flags mean the screen is wrong: keys in use with the controls shown, or touch in use
  // with them hidden. Otherwise nothing is touched.
  if (keys == touchControlsShown_) SetTouchControlsShown(!keys);
}

// The jump button serves both layouts. The fire button also depends on the bullets, so Update sets
// it.
void GameUi::SetTouchControlsShown(bool shown) {
  touchControlsShown_ = shown;
  if (engine::Joystick* stick = variableJoystick.Get())
    SetObjectActive(&stick->gameObject(), shown && useJoystick);
  SetObjectActive(buttonController.Get(), shown && !useJoystick);
  SetObjectActive(jumpBtn.Get(), shown);
}

void GameUi::ReadBoosterKeys() {
  const engine::Input* input = engine().Module<engine::Input>();
  if (!input || !input->anyKeyDown()) return;
  for (std::size_t i = 0; i < AllInGameBoosters.size() && i < 5; ++i) {
    // Keys 1 to 5 have consecutive scancodes, so slot 0 answers to key 1 and slot 4 to key 5.
    const auto key = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + static_cast<int>(i));
    if (!input->GetKeyDown(key)) continue;
    if (InGameBoosterButton* booster = AllInGameBoosters[i].Get();
        booster && booster->gameObject().activeInHierarchy())
      booster->OnButtonPressed();
  }
}

void GameUi::Update() {
  // Runs before the return below, so the controls still follow the input device while the game is
  // paused. Everything after it stands still then, a flying coin included.
  UpdateTouchControls();
  GameManager* gm = GameManager::Instance;
  if (!gm || gm->isPauseGame || gm->gameState != GameState::Playing) return;
  ReadBoosterKeys();

  if (gm->totalScores != shownScore_) {
    shownScore_ = gm->totalScores;
    if (engine::Text* t = scoreText.Get()) t->SetText(Digits(gm->totalScores, kScoreDigits));
  }
  const int perCoin = GameConfig::goldToCoinNumber;
  // With 10 golds a coin, 23 golds leave 3 on the counter and make 2 coins. A rate of zero or less
  // makes no coins and avoids dividing by zero.
  const int goldsLeft = perCoin > 0 ? gm->totalGolds % perCoin : gm->totalGolds;
  const int coins = perCoin > 0 ? gm->totalGolds / perCoin : 0;
  // Coins made during a flight wait for it to end and then share the next one. With 10 golds a
  // coin, 23 golds and one coin already counted, the countdown runs from 3 + 10 = 13 to 3.
  if (gm->totalExchangeCoins != coins && !isExchange) {
    // The golds that make the new coins stay on the counter and count down as the coin flies.
    exchangeGoldsFrom_ = goldsLeft + perCoin * std::max(coins - gm->totalExchangeCoins, 0);
    gm->totalExchangeCoins = coins;
    isExchange = true;
    exchangeTime_ = 0;
  }
  // Stepped before the counters are drawn, so a coin that lands in this frame shows in the coin
  // counter at once.
  if (isExchange) StepExchange(time().deltaTime);
  int goldsShown = goldsLeft;
  if (isExchange) {
    // Halfway through the countdown from 13 to 3 the counter reads 3 + 5 = 8. A flight that
    // outlasts the countdown stays at the golds left.
    const float share = std::clamp(exchangeTime_ / kExchangeCountDown, 0.0f, 1.0f);
    goldsShown = goldsLeft + static_cast<int>(std::lround(
                                 static_cast<float>(exchangeGoldsFrom_ - goldsLeft) * (1 - share)));
  }
  ShowCounter(goldText, goldsShown, kCounterDigits, shownGolds_);
  ShowCounter(bulletText, gm->totalBullets, kCounterDigits, shownBullets_);
  // Saved coins plus those made in this level. Holding the counter during the flight makes its
  // number rise, and "Change" fire, on arrival.
  if (!isExchange)
    ShowCounter(
        coinText,
        GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, 0) + gm->totalExchangeCoins,
        kCounterDigits, shownCoins_);

  if (const LevelManager* level = LevelManager::Instance;
      level && level->currentTimer != shownTimer_) {
    shownTimer_ = level->currentTimer;
    // A negative timer reads 00:00; 75 seconds read 01:15.
    const int seconds = level->currentTimer < 0 ? 0 : level->currentTimer;
    if (engine::Text* t = timerText.Get())
      t->SetText(Digits(seconds / kSecondsAMinute, kTimerDigits) + ":" +
                 Digits(seconds % kSecondsAMinute, kTimerDigits));
  }

  SetObjectActive(shootBtn.Get(), touchControlsShown_ && gm->totalBullets > 0);

  if (useJoystick) {
    if (const engine::Joystick* stick = variableJoystick.Get()) {
      const float h = stick->Horizontal();
      if (GamePlayer* p = Player()) {
        if (h < 0)
          p->MoveLeft(h);
        else if (h > 0)
          p->MoveRight(h);
        else if (stickWasMoving_)
          p->StopMove();  // only when the stick is let go: the keys and pads steer meanwhile
      }
      stickWasMoving_ = h != 0;
    }
  }

  // Restarting the clock at each repeat spaces the jumps by jumpDelay while the button is held.
  // Repeats pass false to Jump, where the press itself passes true.
  if (longPressJump && isJumpDown &&
      time().time - static_cast<double>(lastJumpIsDownTime) > static_cast<double>(jumpDelay)) {
    lastJumpIsDownTime = static_cast<float>(time().time);
    if (GamePlayer* p = Player()) p->Jump(false);
  }

  const LevelManager* level = LevelManager::Instance;
  if (level && !level->isBossLevel) {
    // The handle's position is measured from the bar's middle: progress 0 puts it half the width
    // to the left, 0.5 at the centre and 1 half the width to the right.
    const float p = level->GetGameProgesss();
    if (engine::Image* fill = GameProgressBarFill.Get()) fill->SetFillAmount(p);
    if (engine::Image* handle = GameProgressBarHandle.Get())
      handle->transform().SetLocalPosition(
          {kProgressWidth * p - kProgressWidth / 2, kProgressHandleY, 0});
  }
}

// Moves the coin one frame along two legs, first to a point under the counter, then up into it.
// The goal is read anew each frame, so the flight follows a counter that moves.
void GameUi::StepExchange(float dt) {
  engine::GameObject* coin = exchangeCoin.Get();
  engine::Text* target = coinText.Get();
  if (!coin || !target) {
    isExchange = false;  // nothing to show: the counter catches up at once
    return;
  }
  // Interface positions are screen pixels; the flight's distances are interface units.
  const engine::Canvas* canvas = engine::RectTransform::Of(*coin).canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const engine::Vec3 goal = target->transform().position();
  // The coin rises under its counter and then into it, so it crosses none of the others along
  // the top.
  const engine::Vec3 under{goal.x, goal.y - kExchangeRiseUnder * scale, 0};
  // An inactive coin means the flight has not begun, so it must be inactive before each exchange.
  // This first call places it and also takes the first step.
  if (!coin->activeSelf()) {
    // The coin's own position is the start when there is no player or no main camera.
    engine::Vec3 start = coin->transform().position();
    if (const GamePlayer* p = Player()) {
      if (const engine::Camera* camera = engine::Camera::main(engine())) {
        start = camera->WorldToScreenPoint(p->transform().position());
        start.z = 0;
        // A player up among the counters (a spring's leap) sends it from under them.
        start.y = std::min(start.y, under.y);
      }
    }
    coin->transform().SetPosition(start);
    coin->SetActive(true);
    exchangeRising_ = false;
    // Never slower than its speed, and there within its longest flight.
    const float path = (engine::Vec3::Distance(start, under) + kExchangeRiseUnder * scale) / scale;
    // A path of 900 units and a longest flight of 1.5 seconds would need 600 a second, used only
    // if that beats kExchangeSpeed.
    exchangeSpeed_ = std::max(kExchangeSpeed, path / kExchangeLongestFlight);
    Invoke(0.2, [this] { PlaySoundFx(engine(), "ExchangeCoin", 1); });
  } else {
    exchangeTime_ += dt;  // the gold counter shows the whole sum on the flight's first frame
  }
  const engine::Vec3 here = coin->transform().position();
  // Under the counter first, then straight up into it.
  const engine::Vec3 aim = exchangeRising_ ? goal : under;
  const engine::Vec3 to = aim - here;
  const float distance = to.Length() / scale;
  const float step = exchangeSpeed_ * dt;
  const bool there = distance <= step;
  // Step and distance are both in interface units, so their ratio can scale the pixel vector: 10
  // units of 50 cover a fifth of the way. A distance of zero counts as arrived and never reaches
  // the division.
  const engine::Vec3 next = there ? aim : here + to * (step / distance);
  // The coin stops exactly on the point under the counter, and the next frame starts the climb.
  if (there) exchangeRising_ = true;
  coin->transform().SetPosition(next);
  // Measured to the counter itself on both legs, not to the current aim.
  const float left = engine::Vec3::Distance(next, goal) / scale;
  if (left < kExchangeFadeDistance) Fire(coin, kFadeOut);
  if (left < kExchangeArriveDistance) {
    // Hiding the coin also makes it ready for the next exchange, which starts from an inactive
    // coin.
    coin->SetActive(false);
    isExchange = false;
  }
}

// touchControlsShown is registered with a getter alone: a change has to go through
// SetTouchControlsShown, which switches the objects along with the flag.
void GameUi::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameUi>("GameUi")
      .Field("timerPanel", &GameUi::timerPanel)
      .Field("timerText", &GameUi::timerText)
      .Field("scoreText", &GameUi::scoreText)
      .Field("goldText", &GameUi::goldText)
      .Field("bulletText", &GameUi::bulletText)
      .Field("coinText", &GameUi::coinText)
      .Field("AllInGameBoosters", &GameUi::AllInGameBoosters)
      .Field("shootBtn", &GameUi::shootBtn)
      .Field("jumpBtn", &GameUi::jumpBtn)
      .Property<bool>("touchControlsShown", [](const GameUi& g) { return g.touchControlsShown(); })
      .Field("variableJoystick", &GameUi::variableJoystick)
      .Field("buttonController", &GameUi::buttonController)
      .Field("useJoystick", &GameUi::useJoystick)
      .Field("longPressJump", &GameUi::longPressJump)
      .Field("exchangeCoin", &GameUi::exchangeCoin)
      .Field("secondHealth", &GameUi::secondHealth)
      .Field("GameProgressBar", &GameUi::GameProgressBar)
      .Field("GameProgressBarFill", &GameUi::GameProgressBarFill)
      .Field("GameProgressBarHandle", &GameUi::GameProgressBarHandle)
      .Field("jumpDelay", &GameUi::jumpDelay)
      .Field("isJumpDown", &GameUi::isJumpDown)
      .Field("lastJumpIsDownTime", &GameUi::lastJumpIsDownTime)
      .Field("isExchange", &GameUi::isExchange)
      .Op("MoveLeft", &GameUi::MoveLeft)
      .Op("MoveRight", &GameUi::MoveRight)
      .Op("MoveStop", &GameUi::MoveStop)
      .Op("FallDown", &GameUi::FallDown)
      .Op("Jump", &GameUi::Jump)
      .Op("JumpOff", &GameUi::JumpOff)
      .Op("BulletAttack", &GameUi::BulletAttack)
      .Op("RewardAdFreeBooster", &GameUi::RewardAdFreeBooster)
      .Op("RewardAdFreeBoosters", &GameUi::RewardAdFreeBoosters);
}

}  // namespace game
