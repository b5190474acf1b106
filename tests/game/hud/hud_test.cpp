/*
 * Drives the heads-up display the way a player would: pointer events go through the real event
 * system, frames are run one by one, and the outcome is read back from the player, the game
 * manager, the stored settings and the texts on screen. A test first stores the settings it needs,
 * then calls Build, which starts play and only then creates the HUD. Small recording components,
 * registered under the type names the HUD looks for, take the place of the menu, the picture
 * toggle and the shop. Changes made directly to game state mostly need a Step before the HUD shows
 * them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_module.hpp"
#include "engine/resources/object_kind.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/hud/floating_text.hpp"
#include "game/hud/game_ui.hpp"
#include "game/hud/game_ui_template.hpp"
#include "game/hud/hud_kinds.hpp"
#include "game/hud/in_game_booster_button.hpp"
#include "game/hud/player_health_bar.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "game/rewards/earn_items_dialog.hpp"
#include "game/rewards/rewards_kinds.hpp"
#include "game/utils/utils_kinds.hpp"
#include "tests/game/flow/flow_fixture.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace game::testing {
namespace {

// The in-game menu as the HUD sees it: it counts the pause button's presses.
class RecordingMenu : public engine::Component {
 public:
  int pauses = 0;
  void PauseOrContinueGame() { ++pauses; }
};

// The interface's picture toggle as the health bar sees it: it keeps the last state asked for.
class RecordingSwapper : public engine::Component {
 public:
  // Filled through the field names registered in the HudTest constructor, so
  // HeartsFollowTheHitsLeft can check which picture a heart was given.
  std::string enabledSprite, disabledSprite;
  int calls = 0;
  bool on = false;
  // The resize flag is ignored, but the parameter stays so that the signature takes the same two
  // arguments as the registered SetEnabled operation.
  void SetEnabled(bool spriteEnabled, bool /*needResize*/) {
    on = spriteEnabled;
    ++calls;
  }
};

// The booster shop as the HUD sees it: it keeps the booster it was opened on.
class RecordingShop : public BaseDialog {
 public:
  std::string booster;
  void SetBooster(std::string type) { booster = std::move(type); }
};

// The game scene's HUD on a 1280x720 screen over a level with check points at 0 and 50, the
// player standing at the first; the real event system takes the taps.
class HudTest : public HudScreenTest {
 protected:
  // Registration has to come before Build: the HUD template adds components by type name, and the
  // hearts get a RecordingSwapper because that class is what "SpriteSwapper" means here.
  HudTest() {
    engine()
        .types()
        .Register<RecordingMenu>("GameMenuManager")
        .Op("PauseOrContinueGame", &RecordingMenu::PauseOrContinueGame);
    engine()
        .types()
        .Register<RecordingSwapper>("SpriteSwapper")
        .Field("enabledSprite", &RecordingSwapper::enabledSprite)
        .Field("disabledSprite", &RecordingSwapper::disabledSprite)
        .Op("SetEnabled", &RecordingSwapper::SetEnabled);
    engine()
        .types()
        .Register<RecordingShop>("RecordingShop")
        .Op("SetBooster", &RecordingShop::SetBooster);
    // The object also carries the name GameMenuManager. Floating scores end up as children of this
    // object, which AFloatingScoreShowsWhereItWasEarnedAndRises checks.
    menu = &engine().CreateGameObject("GameMenuManager").AddComponent<RecordingMenu>();
    // Direction buttons are the starting point for the tests; one that wants the stick or the
    // default overwrites or deletes this key before it calls Build.
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::JoystickMode, 0);  // direction buttons
  }

  // Builds the HUD (after the stored settings a test wants) and starts play.
  void Build(const LevelLayout& layout = {{0, 50}}) {
    // Play is started first because the next line already uses the player, and because the HUD is
    // then built over a level that exists.
    StartPlaying(layout);
    player->isPlaying = true;
    engine::GameObject& canvas = engine().CreateGameObject("Canvas");
    engine::RectTransform::Of(canvas);
    canvas.AddComponent<engine::Canvas>();
    hud = BuildGameUiTemplate(engine(), canvas).GetComponent<GameUi>();
    // One frame runs so that the HUD has done its first-frame work before a test looks at it.
    Step();
  }

  // The scene controller that opens the dialogs, with its canvas.
  void MakeScene() {
    // The canvas is put under the scene object before BaseScene is added, so the controller never
    // exists without it. Tests that expect a dialog call this; without it there is no BaseScene to
    // show one.
    engine::GameObject& o = engine().CreateGameObject("Scene");
    engine::GameObject& canvas = engine().CreateGameObject("SceneCanvas", &o.transform());
    canvas.AddComponent<engine::Canvas>();
    o.AddComponent<BaseScene>();
  }

  // The first argument of Run is the total time and the second the length of a frame, so equal
  // values advance exactly one frame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Run(kFrame, kFrame);
  }

  // Walks down from the HUD object by child names: "ButtonController/LeftButton" first finds
  // ButtonController, then LeftButton inside it. An empty path gives the HUD object itself.
  engine::GameObject& Child(const std::string& path) {
    engine::GameObject* at = &hud->gameObject();
    std::string rest = path;
    while (!rest.empty()) {
      const auto slash = rest.find('/');
      const std::string name = rest.substr(0, slash);
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
      // The search does not stop at a match, so among children with the same name the last one is
      // taken.
      engine::GameObject* next = nullptr;
      for (engine::Transform* c : at->transform().children())
        if (c->gameObject().name() == name) next = &c->gameObject();
      // A fatal assertion cannot be used in a function that returns a value, so the failure is
      // recorded and the deepest object found is returned. The caller keeps a valid reference and
      // the test runs on, already marked as failed.
      if (!next) {
        ADD_FAILURE() << "no " << path;
        return *at;
      }
      at = next;
    }
    return *at;
  }

  // A finger held on the element's centre (delivered in the next frame).
  int Press(engine::GameObject& element) {
    // The layout is brought up to date before the centre is read; otherwise the press could go to
    // a place the element has not yet moved to.
    engine::RectTransform& rt = *element.GetComponent<engine::RectTransform>();
    rt.canvas()->UpdateLayout();
    const engine::Vec2 c = rt.WorldCenter();
    pressX = c.x;
    // World positions count up from the bottom of the screen while pointer positions count down
    // from the top, so y is flipped over the 720 points of height: a centre at y 100 is pressed at
    // 620.
    pressY = 720 - c.y;
    input.InjectPointer(finger, pressX, pressY, engine::InputEvent::Phase::Down);
    Step();
    return finger;
  }
  // Lifts the finger where Press put it down. A test that has dragged the finger elsewhere sends
  // its own Up event instead.
  void Release() {
    input.InjectPointer(finger, pressX, pressY, engine::InputEvent::Phase::Up);
    Step();
  }
  void Tap(engine::GameObject& element) {
    // A failed assertion leaves this helper but not the test that called it, so later expectations
    // still run and may fail as a consequence.
    ASSERT_TRUE(input.Tap(element));
    Step();
  }

  // An empty handle gives "?", which matches no expected text, so a missing label shows up as a
  // failed comparison and not as a crash.
  std::string TextOf(const engine::Handle<engine::Text>& t) { return t ? t->text() : "?"; }
  // The enum value is used directly as the index, so AllInGameBoosters must keep the order of
  // InGameBoosterType.
  InGameBoosterButton& Booster(InGameBoosterType type) {
    return *hud->AllInGameBoosters[static_cast<std::size_t>(type)];
  }
  // The count is stored under the common prefix followed by the booster's name, so "Magnetic" here
  // must be spelled as the button spells it.
  static void SetStock(const std::string& name, int n) {
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::NumberBoosterPrefix + name, n);
  }
  static int Stock(const std::string& name) {
    return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::NumberBoosterPrefix + name, 0);
  }

  // The engine owns both objects; these are plain pointers for the tests. The HUD pointer stays
  // null until Build has run.
  RecordingMenu* menu = nullptr;
  GameUi* hud = nullptr;
  int finger = 0;
  float pressX = 0, pressY = 0;
};

TEST_F(HudTest, DirectionJumpAndPauseButtonsWorkThroughTheEventSystem) {
  Build();
  ASSERT_TRUE(Child("ButtonController").activeInHierarchy());

  Press(Child("ButtonController/LeftButton"));
  // Left and right are checked by sign alone, while down is expected to be exactly -1. After each
  // release the axis must be back at zero, or the player would keep moving.
  EXPECT_LT(player->playerInput.x, 0);
  Release();
  EXPECT_EQ(player->playerInput.x, 0);

  Press(Child("ButtonController/RightButton"));
  EXPECT_GT(player->playerInput.x, 0);
  Release();
  EXPECT_EQ(player->playerInput.x, 0);

  Press(Child("ButtonController/DownButton"));
  EXPECT_EQ(player->playerInput.y, -1);
  Release();
  EXPECT_EQ(player->playerInput.y, 0);

  Press(Child("JumpButton"));
  EXPECT_TRUE(hud->isJumpDown);
  Release();
  EXPECT_FALSE(hud->isJumpDown);

  // The scene is added after the HUD was built, so the pause button has to find it later than
  // that. With a game scene present the press goes to the scene, and the menu's counter stays at
  // 0.
  AddGameScene();
  Tap(Child("PauseButton"));
  EXPECT_EQ(scene->pauseButtonPresses, 1);  // the game scene opens its pause dialog
  EXPECT_EQ(menu->pauses, 0);
}

TEST_F(HudTest, ControlsDoNothingOutsidePlay) {
  Build();
  // The state changes after the HUD is built and the buttons are still there to be pressed, so it
  // is the handling of the press that has to look at the game state.
  gm->gameState = GameState::Dead;
  Press(Child("ButtonController/LeftButton"));
  EXPECT_EQ(player->playerInput.x, 0);
  Release();
  Press(Child("JumpButton"));
  EXPECT_FALSE(hud->isJumpDown);
  Release();
}

TEST_F(HudTest, JoystickModeFromTheSettingSteersWithTheStick) {
  // Replaces the 0 stored by the constructor. It must happen before Build for the HUD to come up
  // with the stick showing and the direction buttons hidden.
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::JoystickMode, 1);
  Build();
  EXPECT_TRUE(hud->useJoystick);
  EXPECT_FALSE(Child("ButtonController").activeSelf());
  engine::GameObject& stick = Child("VariableJoystick");
  ASSERT_TRUE(stick.activeInHierarchy());

  // The press lands on the stick's centre and leaves it in pressX, so the two moves are 80 points
  // to either side of the centre. Going from one side straight to the other also shows that the
  // direction follows the finger without a release between.
  Press(stick);
  input.InjectPointer(finger, pressX - 80, pressY, engine::InputEvent::Phase::Move);
  Step();
  EXPECT_LT(player->playerInput.x, 0);
  input.InjectPointer(finger, pressX + 80, pressY, engine::InputEvent::Phase::Move);
  Step();
  EXPECT_GT(player->playerInput.x, 0);
  // Release would lift the finger at the centre; here it is lifted at the far right, so the return
  // to zero comes from the release itself.
  input.InjectPointer(finger, pressX + 80, pressY, engine::InputEvent::Phase::Up);
  Step();
  EXPECT_EQ(player->playerInput.x, 0);
}

TEST_F(HudTest, ButtonModeWithoutTheSettingAndFireShowsOnlyWithBullets) {
  // Removes the 0 stored by the constructor, so the test covers the case where the setting was
  // never saved and not the one where buttons were chosen.
  GamePlayerPrefs::DeleteKey(GamePlayerPrefsKeys::JoystickMode);
  Build();
  EXPECT_FALSE(hud->useJoystick);
  EXPECT_FALSE(Child("VariableJoystick").activeSelf());
  gm->totalBullets = 0;
  Step();
  EXPECT_FALSE(Child("ShootButton").activeSelf());
  gm->totalBullets = 3;
  Step();
  EXPECT_TRUE(Child("ShootButton").activeSelf());
}

TEST_F(HudTest, CountersShowTheirDigitsAndTheTimer) {
  Build();
  // The score is padded to five digits and the other counters to three; 125 seconds read as 2
  // minutes and 5 seconds. The golds stay below twenty so that no exchange for a coin starts and
  // changes the numbers.
  gm->totalScores = 1234;
  gm->totalBullets = 7;
  gm->totalGolds = 13;
  level->currentTimer = 125;
  // Coins are read from the stored settings, whereas the other counts come from the game manager
  // and the level.
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::CoinsNumber, 40);
  Step();
  EXPECT_EQ(TextOf(hud->scoreText), "01234");
  EXPECT_EQ(TextOf(hud->bulletText), "007");
  EXPECT_EQ(TextOf(hud->goldText), "013");
  EXPECT_EQ(TextOf(hud->coinText), "040");
  EXPECT_EQ(TextOf(hud->timerText), "02:05");
}

// The screen rectangle of an interface element: left, bottom, right, top.
struct ScreenBox {
  float left, bottom, right, top;
  // The comparisons are strict, so boxes that merely share an edge do not overlap: 0 to 10 and 10
  // to 20 along x are apart.
  bool Overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};
// A counter's three digits.
std::string ThreeDigits(int n) {
  // Shorter numbers are padded with zeros, 5 becoming "005", as the counters show them. The buffer
  // size is passed on, so a longer number would be cut and not overrun.
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// Corners 0 and 2 are the bottom left and the top right, which describe the whole box as long as
// the element is not rotated. The cast is needed because RectTransform::Of takes a non-const
// object.
ScreenBox BoxOf(const engine::GameObject& o) {
  engine::Vec3 c[4];
  engine::RectTransform::Of(const_cast<engine::GameObject&>(o)).GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

TEST_F(HudTest, TheTwentiethGoldFliesOneCoinToTheCounterWithinASecond) {
  Build();
  engine::RectTransform::Of(hud->gameObject()).canvas()->UpdateLayout();
  engine::GameObject& eye = engine().CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>().orthographicSize = 5;  // 72 screen points a unit
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::CoinsNumber, 5);
  // One short of twenty: the step that follows must leave the coins at the stored 5, so the flight
  // can be pinned to the next gold.
  gm->totalGolds = 19;
  Step();
  EXPECT_EQ(TextOf(hud->coinText), "005");

  // The counters it must not fly over: every one along the top but its own.
  std::vector<std::pair<std::string, ScreenBox>> others;
  for (const char* name : {"ScorePanel", "GoldPanel", "BulletPanel", "TimerPanel"})
    others.emplace_back(name, BoxOf(Child(name)));
  ASSERT_GT(BoxOf(Child("CoinPanel")).bottom, 600) << "the layout ran: counters along the top";

  // Where the player is on the screen (pixels from the bottom left) when the gold is taken.
  const struct {
    const char* where;
    engine::Vec2 at;
  } cases[] = {
      {"standing in the lower left, as in play", {250, 270}},
      {"right of the coin counter", {1150, 200}},
      {"at the top of a spring's leap, level with the counters", {300, 690}},
  };
  int flights = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const engine::Vec3 p = player->transform().position();
    // Moves the camera, not the player, until the player appears at the wanted point. For 250, 270
    // the camera goes 390 / 72 = 5.42 units to the right and 90 / 72 = 1.25 units up, which puts
    // the player that far left of and below the centre at 640, 360.
    eye.transform().SetPosition({p.x + (640 - c.at.x) / 72, p.y + (360 - c.at.y) / 72, -10});
    gm->totalGolds += 1;  // the twentieth
    Step();
    ++flights;
    // The twenty golds stay on the counter and count down while their coin flies.
    EXPECT_EQ(TextOf(hud->goldText), "020");
    EXPECT_TRUE(hud->isExchange);
    EXPECT_TRUE(hud->exchangeCoin->activeSelf());
    // The manager counts the coin as soon as the flight starts, while the coin counter waits for
    // the landing. In the first case it shows 4 + 1 = 5 during the flight and 5 + 1 = 6
    // afterwards.
    EXPECT_EQ(gm->totalExchangeCoins, flights);
    EXPECT_EQ(TextOf(hud->coinText), ThreeDigits(4 + flights));  // not before the coin arrives
    // Starts at one because the step that set off the flight already took a frame of the allowed
    // second.
    int frames = 1;
    int lastGolds = 20;
    bool countedDown = false;
    // The limit of 200 frames ends the loop if the exchange never finishes, so the test fails on
    // the checks below and does not hang.
    while (hud->isExchange && frames < 200) {
      if (hud->exchangeCoin->activeSelf()) {
        const ScreenBox coin = BoxOf(*hud->exchangeCoin);
        for (const auto& [name, box] : others)
          EXPECT_FALSE(coin.Overlaps(box)) << "over the " << name << ", frame " << frames;
      }
      Step(), ++frames;
      const int golds = std::stoi(TextOf(hud->goldText));
      EXPECT_LE(golds, lastGolds) << "counts down, frame " << frames;
      // Becomes true once a value from 1 to 19 has been seen. Without it, a jump from 020 to 000
      // would also pass the check that the number never rises.
      countedDown |= golds > 0 && golds < 20;
      lastGolds = golds;
    }
    EXPECT_TRUE(countedDown) << "through the numbers between, not a jump to 000";
    EXPECT_LE(static_cast<float>(frames) * kFrame, 1.0f) << "there within a second";
    EXPECT_EQ(TextOf(hud->goldText), "000");
    EXPECT_FALSE(hud->exchangeCoin->activeSelf());
    EXPECT_EQ(TextOf(hud->coinText), ThreeDigits(5 + flights));
    // Ten more frames give a wrongly repeated flight time to start before the sounds are counted.
    // The count runs over the cases, so it equals the number of flights so far.
    Step(10);
    EXPECT_EQ(sounds->Count("ExchangeCoin"), flights);  // one flight a coin
    // Brings the count to one below the next multiple of twenty, so that the single gold of the
    // next case sets off its flight.
    gm->totalGolds += 19;
    Step();
  }
}

TEST_F(HudTest, PassingTwoMultiplesOfTwentyGivesOneFlightOfTwoCoins) {
  Build();
  // 41 is two times twenty with one left over: two coins are paid in a single flight, and the gold
  // counter ends at 001. One sound shows that the two coins did not fly separately.
  gm->totalGolds = 41;
  Step();
  EXPECT_EQ(gm->totalExchangeCoins, 2);
  EXPECT_EQ(TextOf(hud->goldText), "041");
  int frames = 0;
  while (hud->isExchange && frames < 2000) Step(), ++frames;
  EXPECT_EQ(TextOf(hud->coinText), "002");
  EXPECT_EQ(TextOf(hud->goldText), "001");
  EXPECT_EQ(sounds->Count("ExchangeCoin"), 1);
}

TEST_F(HudTest, ProgressBarFollowsTheLevelAndIsHiddenOnBossLevels) {
  Build({{0, 50}, 0, {}, true, 100});
  ASSERT_TRUE(hud->GameProgressBar->activeSelf());
  PutPlayerAt(50, 2);
  Step();
  const float p = level->GetGameProgesss();
  // Makes sure there is real progress to compare; with a value near zero, a bar that never moved
  // could pass.
  ASSERT_GT(p, 0.2f);
  EXPECT_FLOAT_EQ(hud->GameProgressBarFill->fillAmount, p);
  // The handle runs over a width of 460 centred on zero, from -230 at the start to 230 at the end;
  // halfway, 460 * 0.5 - 230 gives 0.
  EXPECT_NEAR(hud->GameProgressBarHandle->transform().localPosition().x, 460 * p - 230, 1e-3);
  EXPECT_NEAR(hud->GameProgressBarHandle->transform().localPosition().y, 15, 1e-3);
}

TEST_F(HudTest, BossLevelHidesTheProgressBar) {
  LevelLayout boss{{0, 50}};
  // The flag travels with the layout, so that the level is already a boss level when Build creates
  // the HUD.
  boss.configure = [](LevelManager& m) { m.isBossLevel = true; };
  Build(boss);
  EXPECT_FALSE(hud->GameProgressBar->activeSelf());
}

TEST_F(HudTest, HeldJumpRepeatsEveryQuarterSecond) {
  Build();
  hud->longPressJump = true;
  Press(Child("JumpButton"));
  // The list begins with the time of the press itself. One second in steps of 0.01 then adds three
  // repeats, which makes the four entries expected below.
  std::vector<float> jumps{hud->lastJumpIsDownTime};
  for (int i = 0; i < 100; ++i) {
    Run(0.01, 0.01f);
    if (hud->lastJumpIsDownTime != jumps.back()) jumps.push_back(hud->lastJumpIsDownTime);
  }
  ASSERT_EQ(jumps.size(), 4u);
  for (std::size_t i = 1; i < jumps.size(); ++i) {
    // The lower bound leaves room for float rounding, and the upper one for a repeat that waits
    // for the next frame or two after the quarter second has passed.
    EXPECT_GE(jumps[i] - jumps[i - 1], 0.249f);
    EXPECT_LT(jumps[i] - jumps[i - 1], 0.27f);
  }
  Release();
  // A full second without a new jump time is about four times the repeat interval, so a repeat
  // that survived the release would show.
  const float last = hud->lastJumpIsDownTime;
  Run(1, 0.05f);
  EXPECT_EQ(hud->lastJumpIsDownTime, last);
}

TEST_F(HudTest, BoosterBadgesShowFreeStockOrTheBuyBadge) {
  SetStock("Magnetic", 3);
  Build();
  InGameBoosterButton& magnet = Booster(InGameBoosterType::Magnetic);
  EXPECT_TRUE(magnet.amountBg->activeSelf());
  EXPECT_FALSE(magnet.addImage->activeSelf());
  EXPECT_EQ(TextOf(magnet.amountText), "Free");
  // Setting the field does not redraw the badge, so the button is told to update itself. The stock
  // of 3 was there before, hidden behind the word "Free".
  magnet.isFree = false;
  magnet.UpdateButtonInfo();
  EXPECT_EQ(TextOf(magnet.amountText), "3");
  InGameBoosterButton& shoes = Booster(InGameBoosterType::RunShoes);
  shoes.isFree = false;
  shoes.UpdateButtonInfo();
  EXPECT_FALSE(shoes.amountBg->activeSelf());
  EXPECT_TRUE(shoes.addImage->activeSelf());

  InGameBoosterButton& shield = Booster(InGameBoosterType::Shield);
  EXPECT_FALSE(shield.DoubleTime->activeSelf());
  // The double-time badge depends on this flag and is brought up to date along with the rest of
  // the button.
  gm->watchStartBoosterAd = true;
  shield.UpdateButtonInfo();
  EXPECT_TRUE(shield.DoubleTime->activeSelf());
}

TEST_F(HudTest, TappingABoosterUsesTheFreeUseThenTheStock) {
  SetStock("Magnetic", 2);
  Build();
  InGameBoosterButton& magnet = Booster(InGameBoosterType::Magnetic);
  Tap(magnet.gameObject());
  EXPECT_GT(player->magneticTime, 0);
  EXPECT_FALSE(magnet.isFree);
  EXPECT_EQ(Stock("Magnetic"), 2);  // the free use costs nothing
  EXPECT_EQ(TextOf(magnet.amountText), "2");

  // The effect of the first tap is cleared by hand, because a magnet that is still active would
  // refuse the second tap and leave the stock at 2.
  player->magneticTime = 0;
  player->magnetMode = false;
  Tap(magnet.gameObject());
  EXPECT_EQ(Stock("Magnetic"), 1);
  EXPECT_EQ(player->magneticTime, GameConfig::magneticTime);
}

TEST_F(HudTest, RefusedBoostersKeepTheirStockAndFreeUse) {
  SetStock("Shield", 2);
  SetStock("HealthPack", 2);
  SetStock("BulletPack", 2);
  Build();
  InGameBoosterButton& shield = Booster(InGameBoosterType::Shield);
  // The shield's free use is taken away so that a wrongly accepted tap would show in its stock.
  // The other two buttons keep theirs and are checked for losing it.
  shield.isFree = false;
  player->godMode = true;
  Tap(shield.gameObject());
  EXPECT_EQ(Stock("Shield"), 2);

  InGameBoosterButton& health = Booster(InGameBoosterType::HealthPack);
  player->health = player->maxHealth;
  Tap(health.gameObject());
  EXPECT_TRUE(health.isFree);
  EXPECT_EQ(Stock("HealthPack"), 2);

  InGameBoosterButton& bullets = Booster(InGameBoosterType::BulletPack);
  gm->totalBullets = GameConfig::maxPackBulletNumber;
  Tap(bullets.gameObject());
  EXPECT_TRUE(bullets.isFree);
  // The same button is accepted once there is room, so the refusal before came from the full
  // count. The pack fills up to the limit exactly, from 3, and takes the free use, not the stock.
  gm->totalBullets = 3;
  Tap(bullets.gameObject());
  EXPECT_EQ(gm->totalBullets, GameConfig::maxPackBulletNumber);
  EXPECT_FALSE(bullets.isFree);
  EXPECT_EQ(Stock("BulletPack"), 2);
}

// The toast on screen now, or "" when none shows.
std::string ToastOnScreen(engine::Engine& engine) {
  for (engine::Text* text : engine.FindObjectsOfType<engine::Text>())
    if (text->gameObject().name() == "Message") return text->text();
  return "";
}

TEST_F(HudTest, ARefusedBoosterSaysWhyAndConsumesNothing) {
  engine::RegisterKindTemplates(engine(), UtilsKinds());  // the toast
  struct Case {
    InGameBoosterType button;
    const char* stock;
    std::function<void(GamePlayer&, GameManager&)> already;
    const char* toast;
  };
  const Case cases[] = {
      {InGameBoosterType::Shield, "Shield", [](GamePlayer& p, GameManager&) { p.godMode = true; },
       "Already in this mode"},
      {InGameBoosterType::Magnetic, "Magnetic",
       [](GamePlayer& p, GameManager&) { p.magneticTime = 3; }, "Already in this mode"},
      {InGameBoosterType::RunShoes, "RunShoes",
       [](GamePlayer& p, GameManager&) { p.runShoesAddition = 2; }, "Already in this mode"},
      {InGameBoosterType::HealthPack, "HealthPack",
       [](GamePlayer& p, GameManager&) { p.health = p.maxHealth; }, "Has reached the upper limit"},
      {InGameBoosterType::BulletPack, "BulletPack",
       [](GamePlayer&, GameManager& m) { m.totalBullets = GameConfig::maxPackBulletNumber; },
       "Has reached the upper limit"},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stock);
    SetStock(c.stock, 2);
    c.already(*player, *gm);
    InGameBoosterButton& button = Booster(c.button);
    // With a free use left the stock would stay at 2 even if the tap were accepted, so the check
    // below would prove nothing.
    button.isFree = false;
    button.UpdateButtonInfo();
    Tap(button.gameObject());
    EXPECT_EQ(ToastOnScreen(engine()), c.toast);
    EXPECT_EQ(Stock(c.stock), 2);
    // The toast has to be gone before the next case, since two neighbouring cases expect the same
    // words and an old toast could pass for a new one.
    Run(1.2, kFrame);  // the toast goes
    EXPECT_EQ(ToastOnScreen(engine()), "");
  }
}

TEST_F(HudTest, AnEmptyBoosterPausesOpensTheShopAndShowsWhatWasBought) {
  // Registers a minimal dialog under the key the button asks for. The recording shop is its sole
  // added component, enough to see which booster it was opened on.
  engine().templates().Register(InGameBoosterButton::kBuyBoostersDialog,
                                engine::Template{"BuyBoostersDialog", [](engine::GameObject& o) {
                                                   o.AddComponent<RecordingShop>();
                                                 }});
  Build();
  MakeScene();
  InGameBoosterButton& shoes = Booster(InGameBoosterType::RunShoes);
  shoes.isFree = false;
  shoes.UpdateButtonInfo();
  Tap(shoes.gameObject());
  EXPECT_TRUE(gm->isPauseGame);
  EXPECT_EQ(player->runShoesAddition, 0);
  Step(2);
  auto* shop = engine().FindObjectOfType<RecordingShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->booster, "RunShoes");

  SetStock("RunShoes", 2);  // bought in the shop
  // The shop is closed and the pause lifted by hand. The button does not notice the purchase at
  // once: it still offers to buy after 0.2 seconds and shows the new stock by 0.4.
  shop->Close();
  gm->isPauseGame = false;
  Run(0.2, kFrame);
  EXPECT_TRUE(shoes.addImage->activeSelf());
  Run(0.2, kFrame);
  EXPECT_FALSE(shoes.addImage->activeSelf());
  EXPECT_EQ(TextOf(shoes.amountText), "2");
}

// No template is registered under the shop's key here. The tap must then leave the game running,
// since there would be no dialog whose closing could end the pause.
TEST_F(HudTest, AMissingShopIsSkippedWithoutPausing) {
  Build();
  MakeScene();
  InGameBoosterButton& shoes = Booster(InGameBoosterType::RunShoes);
  shoes.isFree = false;
  Tap(shoes.gameObject());
  EXPECT_FALSE(gm->isPauseGame);
}

TEST(GameUiGift, RandomBoosterNeverHealsFullHealthNorFillsTenBullets) {
  struct Case {
    int draw, health, bullets;
    InGameBoosterType expected;
  };
  // Draw 0 gives health below 3 hits and draw 1 gives bullets below 10; at those limits the shield
  // is given instead, as it is for draw 4. Draws 2 and 3 do not depend on the player's state. The
  // values 9 and 10 sit on either side of the bullet limit.
  const Case cases[] = {
      {0, 2, 0, InGameBoosterType::HealthPack}, {0, 3, 0, InGameBoosterType::Shield},
      {1, 3, 9, InGameBoosterType::BulletPack}, {1, 1, 10, InGameBoosterType::Shield},
      {2, 3, 50, InGameBoosterType::Magnetic},  {3, 3, 50, InGameBoosterType::RunShoes},
      {4, 1, 0, InGameBoosterType::Shield},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameUi::RandomGiftBooster(c.draw, c.health, c.bullets), c.expected)
        << c.draw << " " << c.health << " " << c.bullets;
}

TEST_F(HudTest, AdGiftGivesAFreeUseAfterTheRewardDialog) {
  Build();
  InGameBoosterButton& shoes = Booster(InGameBoosterType::RunShoes);
  shoes.isFree = false;
  shoes.UpdateButtonInfo();
  hud->RewardAdFreeBooster(static_cast<int>(InGameBoosterType::RunShoes));
  // The gift is held back for a while: nothing after 1 second, the free use by 1.6. MakeScene is
  // not called here, so it has to arrive even without a dialog on screen.
  Run(1.0, kFrame);
  EXPECT_FALSE(shoes.isFree);
  Run(0.6, kFrame);
  EXPECT_TRUE(shoes.isFree);
  EXPECT_EQ(TextOf(shoes.amountText), "Free");
}

TEST_F(HudTest, StartVideoRewardGivesHealthBulletsAndTheDoubleBadge) {
  Build();
  player->health = 1;
  gm->totalBullets = 0;
  // The first HUD has already had its first frame, so it does not pick this up and the second one
  // does.
  gm->rewardBooster = true;
  // The reward is paid when the HUD first shows; a second HUD of this level shows it.
  engine::GameObject& canvas = engine().CreateGameObject("Canvas2");
  canvas.AddComponent<engine::Canvas>();
  GameUi* second = BuildGameUiTemplate(engine(), canvas).GetComponent<GameUi>();
  Step();
  // The request is cleared at once, while the reward follows later. In between neither flag is
  // set; after 1.6 seconds health has gone from 1 to 2 and bullets from 0 to 10.
  EXPECT_FALSE(gm->rewardBooster);
  EXPECT_FALSE(gm->watchStartBoosterAd);
  Run(1.6, kFrame);
  EXPECT_TRUE(gm->watchStartBoosterAd);
  EXPECT_EQ(player->health, 2);
  EXPECT_EQ(gm->totalBullets, 10);
  // Reached through the second HUD because the Booster helper looks in the first one.
  auto& shield = *second->AllInGameBoosters[static_cast<std::size_t>(InGameBoosterType::Shield)];
  EXPECT_TRUE(shield.DoubleTime->activeSelf());
}

TEST_F(HudTest, BothAdRewardsShowTheRealRewardDialogsOverALightBackdrop) {
  RegisterKinds(engine(), {UtilsKinds(), RewardsKinds()});
  MakeScene();
  Build();
  auto* scene = engine().FindObjectOfType<BaseScene>();
  ASSERT_NE(scene, nullptr);
  // Reads the opacity of the newest panel, so a dialog must be open when it is called. A panel
  // that is gone gives -1, which no real opacity equals.
  const auto backdrop = [&]() -> float {
    const engine::GameObject* panel = scene->currentPanels.back().Get();
    return panel ? panel->GetComponent<engine::Image>()->color.a : -1;
  };

  // One free booster: the reward flies to its button and shows no amount.
  InGameBoosterButton& shoes = Booster(InGameBoosterType::RunShoes);
  hud->RewardAdFreeBooster(static_cast<int>(InGameBoosterType::RunShoes));
  Run(0.5, kFrame);
  auto* one = scene->CurrentDialog()->GetComponent<EarnItemDialog>();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->earnBoosterType, BoosterType::RunShoes);
  EXPECT_EQ(one->earnBoosterAmount, 0);
  EXPECT_EQ(one->flyEndPosition, shoes.transform().position());
  EXPECT_FLOAT_EQ(backdrop(), 100.0f / 256);
  // The dialog must close without a tap; the second reward starts from an empty screen, so the
  // dialog found next cannot be the old one.
  Run(2, kFrame);
  EXPECT_EQ(scene->CurrentDialog(), nullptr);

  // The start-of-level video: the start rewards, and the dialog closes by itself.
  hud->RewardAdFreeBoosters();
  Run(0.5, kFrame);
  auto* several = scene->CurrentDialog()->GetComponent<EarnItemsDialog>();
  ASSERT_NE(several, nullptr);
  EXPECT_TRUE(several->DoubleCoinsItem->activeSelf());
  EXPECT_EQ(several->createdItems.size(), 2u) << "Health and Bullet";
  EXPECT_FLOAT_EQ(backdrop(), 100.0f / 256);
  Run(1.5, kFrame);
  EXPECT_EQ(scene->CurrentDialog(), nullptr);
}

TEST_F(HudTest, HeartsFollowTheHitsLeft) {
  Build();
  auto* bar = Child("PlayerHealthBar").GetComponent<PlayerHealthBar>();
  ASSERT_NE(bar, nullptr);
  // Looks the heart up anew by its number, counting from 1. The result is null if the object has
  // no picture toggle, which is why the first heart is checked before use.
  auto heart = [&](int i) {
    return Child("PlayerHealthBar/Point" + std::to_string(i)).GetComponent<RecordingSwapper>();
  };
  ASSERT_NE(heart(1), nullptr);
  EXPECT_EQ(heart(1)->enabledSprite, "Art/Ui#ui/hud_heart_on");
  // One row for each health from 0 to 3, one column for each heart from the left: with health 2
  // the row is 1, 1, 0, so the third heart is dark.
  const int lit[][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  for (int health = 0; health <= 3; ++health) {
    player->health = health;
    Step();
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(heart(i)->on, lit[health][i - 1] == 1) << health << " heart " << i;
  }
  player->health = 5;  // no such count: the hearts stay
  Step();
  EXPECT_TRUE(heart(3)->on);
}

TEST_F(HudTest, HealthAmountFillsTheBar) {
  Build();
  auto* bar = Child("PlayerHealthBar").GetComponent<PlayerHealthBar>();
  engine::GameObject& fillObject = engine().CreateGameObject("Fill", &hud->transform());
  auto& fill = fillObject.AddComponent<engine::Image>();
  // The fill image is supplied by the test and the bar is switched to amounts after it was built,
  // so both must be read again on the next frame: 3 of 4 gives 0.75.
  bar->foregroundSprite = &fill;
  player->healthType = HealthType::HealthAmount;
  player->maxHealth = 4;
  player->health = 3;
  Step();
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.75f);
}

TEST_F(HudTest, FloatingTextTakesColourAndText) {
  Build();
  engine::GameObject* floating = engine().Instantiate("Prefabs/Effects/FloatingText", nullptr);
  ASSERT_NE(floating, nullptr);
  floating->GetComponent<FloatingText>()->SetText("+100", engine::Color{1, 0.8f, 0, 1});
  auto* text = floating->GetComponent<engine::Text>();
  EXPECT_EQ(text->text(), "+100");
  EXPECT_FLOAT_EQ(text->color.g, 0.8f);
  // The text removes itself within this time, so the pointers taken above must not be used
  // afterwards.
  Run(1.5, kFrame);
  EXPECT_EQ(engine().FindObjectOfType<FloatingText>(true), nullptr);
}

TEST_F(HudTest, AFloatingScoreShowsWhereItWasEarnedAndRises) {
  Build();
  engine::GameObject& eye = engine().CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({10, 0, -10});
  eye.AddComponent<engine::Camera>().orthographicSize = 5;  // 72 screen points a unit
  // The camera stands at 10, 0, so the point 12, 1 lies two units right and one up from the
  // centre: 640 + 144 = 784 and 360 + 72 = 432 on the screen.
  gm->ShowFloatingText("+200", {12, 1}, engine::Color::White());
  auto* floating = engine().FindObjectOfType<FloatingText>();
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->transform().parent(), &menu->transform());
  EXPECT_EQ(floating->floatingText->text(), "+200");
  EXPECT_NEAR(floating->transform().position().x, 640 + 2 * 72, 0.5);
  EXPECT_NEAR(floating->transform().position().y, 360 + 72, 0.5);
  Run(1.05, kFrame);
  // Confirms that the text is still alive before its position is read again. By now it has climbed
  // to 360 + 432 = 792, above the top of the 720 point screen, with x unchanged.
  ASSERT_NE(engine().FindObjectOfType<FloatingText>(), nullptr);
  EXPECT_NEAR(floating->transform().position().x, 640 + 2 * 72, 0.5);
  EXPECT_NEAR(floating->transform().position().y, 360 + 6 * 72, 0.5);  // five units higher
}

TEST_F(HudTest, APaidScoreCountsAndShowsWhereItWasEarnedUnlessItIsNothing) {
  Build();
  // Different starting values show that a payment is added to both totals: 100 + 200 = 300 and 40
  // + 200 = 240. A payment of zero comes first, while no floating text exists yet that could hide
  // a wrongly created one.
  gm->totalScores = 100, gm->currentGameScores = 40;
  gm->PayScore(0, {3, 1}, GameManager::kScoreYellow);
  EXPECT_EQ(engine().FindObjectOfType<FloatingText>(), nullptr);
  EXPECT_EQ(gm->totalScores, 100);

  gm->PayScore(200, {3, 1}, GameManager::kScoreYellow);
  EXPECT_EQ(gm->totalScores, 300);
  EXPECT_EQ(gm->currentGameScores, 240);
  auto* floating = engine().FindObjectOfType<FloatingText>();
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->floatingText->text(), "200");
  EXPECT_FLOAT_EQ(floating->floatingText->color.b, GameManager::kScoreYellow.b);
}

}  // namespace
}  // namespace game::testing
