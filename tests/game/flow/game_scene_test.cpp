/*
 * Runs the game scene's controller through simulated frames and checks what it does to the game
 * manager, the dialogs, the stored preferences and the plug-in. Each test first sets the counters,
 * preferences and scripted answers, then calls the controller directly or by name, and lets time
 * pass with Wait before reading the results. Winning and losing share one path: the HUD goes, an
 * ad may come first, and the dialog follows when the ad reports back. A won daily challenge puts a
 * reward dialog and its payment before the win dialog. Much of what is checked is timing, so the
 * waits are chosen to fall just before and just after a delay.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "tests/game/flow/game_scene_fixture.hpp"

namespace game::testing {
namespace {

using K = GamePlayerPrefsKeys;

// A level manager with `timer` seconds left, so that the level's result can be reported.
class GameSceneFlowTest : public GameSceneTest {
 protected:
  // The level template has to be registered before the first frame, because the controller looks
  // for its level when it starts. It is an empty object with no LevelManager, so tests that depend
  // on one register their own.
  GameSceneFlowTest() {
    engine().templates().Register("Levels/World1/1_1", {"Level", [](engine::GameObject&) {}});
    MakeScene();
    Frame();  // the scene starts (no level to load in this engine)
    // Drops what the scene's own start asked of the plug-in, so that tests count calls from zero.
    scripted.ClearCalls();
    // No unlimited lives (the first-start gift) unless a test gives them.
    GamePlayerPrefs::SetInt(K::InfiniteLifeEnabled, 0);
  }
  int Lives() { return gm->livesSystem->Lives(); }
  // An empty handle counts as not shown, so a false result means hidden or absent.
  bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
};

// Starting ---------------------------------------------------------------------------------------

TEST_F(GameSceneFlowTest, TheSceneLoadsTheChosenLevelAndTheAdsWhenItStarts) {
  // The fixture's scene has started: the game manager looked for the level, the ads were asked
  // for. A second controller starting does it again, once.
  const int loads = LogLinesContaining("Load Level Path: Levels/World1/1_1");
  // Just a lower bound, because this count serves as the base for the exact comparison after the
  // second start.
  EXPECT_GE(loads, 1);
  // The first controller is destroyed and a frame is run before the second is made, so the one
  // additional log line belongs to the new controller.
  engine().Destroy(gameScene->gameObject());
  Frame();
  MakeScene();
  Frame();
  EXPECT_EQ(LogLinesContaining("Load Level Path: Levels/World1/1_1"), loads + 1);
  // The constructor cleared the calls of the first start, so this single call comes from the
  // second.
  EXPECT_EQ(Calls("LoadAllAds").size(), 1u);
}

// Levels 9 and 10 are registered alike except for isBossLevel, so a difference in the zoom flag
// after the start comes from that field.
TEST_F(GameSceneFlowTest, ABossLevelKeepsItsFramingWithoutTheRunningZoom) {
  for (const int level : {9, 10}) {
    const bool boss = level == 10;
    engine().templates().Register("Levels/World1/1_" + std::to_string(level),
                                  {"Level", [boss](engine::GameObject& root) {
                                     // The template runs long after this loop has ended, so it
                                     // holds its own copy of boss rather than a reference.
                                     root.AddComponent<LevelManager>().isBossLevel = boss;
                                   }});
  }
  // The boss level comes first, so a boss level that lingered into the second pass would make
  // level 9 fail.
  for (const int level : {10, 9}) {
    engine().Destroy(gameScene->gameObject());
    // The game manager holds the current level, so it is removed as well as the controller's
    // object.
    if (engine::GameObject* previous = gm->currentLevel()) engine().Destroy(*previous);
    Frame();
    Choose(1, level);
    // The flag is raised before the frame in which the controller starts, so it is the start that
    // has to lower it for level 10 and leave it alone for level 9.
    MakeScene().inDollyZoomZone = true;
    Frame();
    EXPECT_EQ(gameScene->inDollyZoomZone, level != 10) << "level " << level;
  }
}

// Backgrounds ------------------------------------------------------------------------------------

TEST_F(GameSceneFlowTest, EachWorldShowsExactlyItsBackgroundAndItsBossLevelsTheirArena) {
  // The names and the objects made from them keep the same order, because the check below pairs
  // them by index.
  const std::vector<std::string> names{"World1Bg",     "World2Bg",     "World3Bg",
                                       "World4Bg",     "World5Bg",     "BossWorld1Bg",
                                       "BossWorld2Bg", "BossWorld4Bg", "BossWorld5Bg"};
  std::vector<engine::GameObject*> bgs;
  for (const std::string& name : names) bgs.push_back(&engine().CreateGameObject(name));
  gameScene->World1Bg = bgs[0];
  gameScene->World2Bg = bgs[1];
  gameScene->World3Bg = bgs[2];
  gameScene->World4Bg = bgs[3];
  gameScene->World5Bg = bgs[4];
  gameScene->BossWorld1Bg = bgs[5];
  gameScene->BossWorld2Bg = bgs[6];
  // world 3's boss levels have no arena of their own here
  gameScene->BossWorld4Bg = bgs[7];
  gameScene->BossWorld5Bg = bgs[8];
  struct Case {
    int world;
    bool boss;
    const char* shown;
  };
  // Worlds outside 1 to 5 fall back to the first world's background. Boss levels do the same with
  // the first arena, and so does world 3, which has none assigned: {3, true} must show
  // BossWorld1Bg.
  for (const Case& c : std::vector<Case>{{1, false, "World1Bg"},
                                         {2, false, "World2Bg"},
                                         {3, false, "World3Bg"},
                                         {4, false, "World4Bg"},
                                         {5, false, "World5Bg"},
                                         {0, false, "World1Bg"},
                                         {7, false, "World1Bg"},
                                         {1, true, "BossWorld1Bg"},
                                         {2, true, "BossWorld2Bg"},
                                         {3, true, "BossWorld1Bg"},
                                         {4, true, "BossWorld4Bg"},
                                         {5, true, "BossWorld5Bg"},
                                         {0, true, "BossWorld1Bg"},
                                         {6, true, "BossWorld1Bg"}}) {
    // All nine start visible in each case, so the update has to switch eight of them off and
    // cannot pass on what the case before left behind.
    for (auto* bg : bgs) bg->SetActive(true);
    EXPECT_TRUE(NamedComponents::Call(engine(), "GameScene", "UpdateWorldBg", {c.world, c.boss}));
    for (std::size_t i = 0; i < bgs.size(); ++i)
      EXPECT_EQ(bgs[i]->activeSelf(), names[i] == c.shown)
          << "world " << c.world << (c.boss ? " boss" : "") << ": " << names[i];
  }
}

// Running zoom -----------------------------------------------------------------------------------

class DollyZoomTest : public GameSceneFlowTest {
 protected:
  // Puts the running scene in the zoom zone with a camera the game manager knows. The original
  // size of 5 is the one the view returns to when the player stands still.
  DollyZoomTest() {
    camera = &engine().CreateGameObject("FollowCamera").AddComponent<engine::FollowCamera>();
    gm->followCamera = camera;
    gm->originalOrtho = 5;
    gameScene->inDollyZoomZone = true;
  }
  engine::FollowCamera* camera = nullptr;
};

// While the player has moved recently, the camera goes towards the wanted size at a constant 10
// units a second, and the wanted size is kept between 5 and 7. The move time is stamped again
// before each wait so that the player still counts as running.
TEST_F(DollyZoomTest, RunningWidensTheViewAtTheDollySpeedUpToTheLargestSize) {
  camera->orthographicSize = 5;
  gm->cameraOrtho = 9;  // beyond the largest size: it is held at 7
  gm->lastMoveTime = static_cast<float>(engine().time().time);
  Wait(kStep);
  // One frame of 1/60 s adds 10/60, which takes the size from 5 to about 5.167.
  EXPECT_NEAR(camera->orthographicSize, 5 + 10 * kStep, 1e-4);
  EXPECT_FLOAT_EQ(gameScene->targetOrtho, 7);
  gm->lastMoveTime = static_cast<float>(engine().time().time);
  // About 1.83 units remain and 0.3 s covers 3, so the movement has to stop at the limit. The way
  // back from 7 to 5 takes 0.2 s and fits in the same wait.
  Wait(0.3);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7);  // landed, not overshot
  gm->cameraOrtho = 4;                           // below the smallest size: it is held at 5
  gm->lastMoveTime = static_cast<float>(engine().time().time);
  Wait(0.3);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
}

// Once the last move is more than five seconds old, the wanted size becomes the original one and
// the view approaches it smoothly instead of at constant speed.
TEST_F(DollyZoomTest, FiveSecondsStillTheViewEasesBackToTheLevelsSize) {
  camera->orthographicSize = 7;
  gm->cameraOrtho = 7;
  // The last move is dated 5.5 s back instead of waiting, so the very first frame is already past
  // the limit.
  gm->lastMoveTime = static_cast<float>(engine().time().time) - 5.5f;
  Wait(kStep);
  // The blend factor is twice the frame time put through the smoothstep curve: 2/60 is 0.0333, and
  // 0.0333² × (3 − 0.0667) is about 0.00326. The view therefore goes from 7 to about 6.9935 in the
  // first frame.
  double k = 2.0 * kStep;
  k = k * k * (3 - 2 * k);
  EXPECT_NEAR(camera->orthographicSize, 5 * k + 7 * (1 - k), 1e-4);
  EXPECT_FLOAT_EQ(gm->cameraOrtho, 5);
  EXPECT_FLOAT_EQ(gameScene->targetOrtho, 5);
  const float eased = camera->orthographicSize;
  // After three more seconds the view is smaller but still above 5: this ease does not land in
  // that time, unlike the running zoom, which would cover the distance in 0.2 s.
  Wait(3);
  EXPECT_LT(camera->orthographicSize, eased);
  EXPECT_GT(camera->orthographicSize, 5);
}

// The player is running and the wanted size is 7, which would widen the view inside the zone. A
// whole second without change shows that the flag alone holds it at 6.
TEST_F(DollyZoomTest, OutsideTheZoomZoneTheViewKeepsItsSize) {
  gameScene->inDollyZoomZone = false;
  camera->orthographicSize = 6;
  gm->cameraOrtho = 7;
  gm->lastMoveTime = static_cast<float>(engine().time().time);
  Wait(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
}

// Pause, restart, next level ---------------------------------------------------------------------

TEST_F(GameSceneFlowTest, PauseOpensThePauseDialogOverAPausedGame) {
  // The pause flag is checked before the frame runs, because it has to be set by the press itself.
  // The name checked afterwards is that of the fixture's "Dialog" template with the suffix of an
  // instance.
  EXPECT_TRUE(NamedComponents::Call(engine(), "GameScene", "OnPauseButtonPressed"));
  EXPECT_TRUE(gm->isPauseGame);
  Frame();
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"Dialog(Clone)"});
  EXPECT_EQ(gameScene->currentPanels.size(), 1u);
}

// The state and the reward flag change within the call, while the scene load needs the
// transition's time. The load goes to "Loading" and not directly to "Game", and the chosen level
// stays the same.
TEST_F(GameSceneFlowTest, RestartReloadsThroughTheRelaySceneWithoutTheStartReward) {
  gm->gameState = GameState::Dead;
  gm->rewardBooster = true;
  gameScene->RestartGame();
  EXPECT_EQ(gm->gameState, GameState::Playing);
  EXPECT_FALSE(gm->rewardBooster);
  EXPECT_EQ(sounds->Count("Button"), 1);
  Wait(1);
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"Loading"});
  EXPECT_EQ(gm->selectedLevel, 1);
}

// One finished level and where the next-level button should lead. worldReached and
// levelReachedInWorld1 are the stored progress, and world and level are what was just played.
// goesOn means the following level in the game scene; otherwise the player returns to the map.
struct NextCase {
  const char* name;
  int worldReached, levelReachedInWorld1;
  int world, level;
  bool nextLevelExists;
  int challengeStage;
  bool mapHasNews;  // a daily feature waits and the map was last shown long ago
  bool goesOn;
};
// GoogleTest finds this by its name and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const NextCase& c, std::ostream* os) {
  *os << c.name;
}

class GameSceneNextLevelTest : public GameSceneFlowTest,
                               public ::testing::WithParamInterface<NextCase> {};

// Going on raises the level by one, sets Playing and loads the relay scene. Going back keeps the
// level, sets Home and loads the map.
TEST_P(GameSceneNextLevelTest, GoesOnInTheSceneOrBackToTheLevelMap) {
  const NextCase& c = GetParam();
  GamePlayerPrefs::SetInt(K::WorldReached, c.worldReached);
  GamePlayerPrefs::SetInt(std::string(K::WorldLevelReached) + "1", c.levelReachedInWorld1);
  Choose(c.world, c.level);
  if (c.nextLevelExists) {
    // After level 5 of world 1 this gives Levels/World1/1_6. Where the template is not registered,
    // the game finds no next level.
    const std::string next = "Levels/World" + std::to_string(c.world) + "/" +
                             std::to_string(c.world) + "_" + std::to_string(c.level + 1);
    engine().templates().Register(next, {"Level", [](engine::GameObject&) {}});
  }
  // Both are static members of GameManager and do not belong to the instance, so each case sets
  // them itself.
  GameManager::dailyChallengeStage = c.challengeStage;
  GameManager::levelWidgetAvailableTips = c.mapHasNews;
  gm->gameState = GameState::Finish;

  gameScene->NextLevel();
  EXPECT_EQ(sounds->Count("Button"), 1);
  Wait(1.5);
  if (c.goesOn) {
    EXPECT_EQ(gm->selectedLevel, c.level + 1);
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"Loading"});
    // Going on must not use up the map's news; the return to the map in the other branch clears
    // it.
    EXPECT_EQ(GameManager::levelWidgetAvailableTips, c.mapHasNews);
  } else {
    EXPECT_EQ(gm->selectedLevel, c.level);
    EXPECT_EQ(gm->gameState, GameState::Home);
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"Level"});
    EXPECT_FALSE(GameManager::levelWidgetAvailableTips);
  }
}

// The last level of the world has no 1_31 to go to. The challenge case has a next level, yet its
// stage of 2 sends the player to the map. The case with news differs from the ordinary one in that
// flag alone.
INSTANTIATE_TEST_SUITE_P(Cases, GameSceneNextLevelTest,
                         ::testing::Values(
                             // A new player goes on after levels 1 and 2 whatever else holds.
                             NextCase{"NewPlayerAfterLevel1", 1, 2, 1, 1, false, 1, true, true},
                             NextCase{"NewPlayerAfterLevel2", 1, 2, 1, 2, false, -1, true, true},
                             NextCase{"Ordinary", 1, 6, 1, 5, true, -1, false, true},
                             NextCase{"LastLevelOfTheWorld", 2, 1, 1, 30, false, -1, false, false},
                             NextCase{"DailyChallenge", 2, 12, 1, 12, true, 2, false, false},
                             NextCase{"TheMapHasNews", 1, 6, 1, 5, true, -1, true, false}),
                         [](const ::testing::TestParamInfo<NextCase>& info) {
                           // The name becomes part of the test's name, so it has to be unique and
                           // made of letters, digits or underscores.
                           return info.param.name;
                         });

// The end of a level ------------------------------------------------------------------------------

TEST_F(GameSceneFlowTest, ALossWithNoAdLoadedOpensTheLoseDialogAfterAFifthOfASecondForALife) {
  // The dialog is given world and level joined as "2_7". The two waits end at 0.15 s and 0.25 s,
  // either side of the 0.2 s delay, and the life is taken together with the dialog, not at the
  // call. Since no ad was shown, no ad time may be stored, or it would hold back the next one.
  Choose(2, 7);
  const int lives = Lives();
  EXPECT_TRUE(NamedComponents::Call(engine(), "GameScene", "OpenLoseDialogWithAds"));
  EXPECT_FALSE(Shown(gameScene->gameUi));  // at once
  Wait(0.15);
  EXPECT_EQ(Lives(), lives);
  EXPECT_TRUE(Dialogs().empty());
  Wait(0.1);
  EXPECT_EQ(Lives(), lives - 1);
  auto* lose = Top<RecordingLoseDialog>();
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(lose->levels, std::vector<std::string>{"2_7"});
  EXPECT_TRUE(Calls("ShowInterstitial").empty());
  EXPECT_TRUE(Calls("ShowFullHouseAd").empty());
  EXPECT_FALSE(GamePlayerPrefs::HasKey(K::LastShowFullAdsAtEndGameTime));
}

// The dialog still opens as after an ordinary loss; just the life count stays the same. The count
// is read after the unlimited time is given, so that the gift itself cannot disturb the
// comparison.
TEST_F(GameSceneFlowTest, UnlimitedLivesLoseNoLife) {
  gm->livesSystem->AddInfiniteLife(600);
  const int lives = Lives();
  gameScene->OpenLoseDialogWithAds();
  Wait(0.5);
  EXPECT_EQ(Lives(), lives);
  EXPECT_NE(Top<RecordingLoseDialog>(), nullptr);
}

// One end of a level with the ads that are loaded, and the one expected to show.
struct AdCase {
  const char* name;
  bool lose;
  bool interstitial, fullHouse;
  const char* shows;  // the plug-in call that shows the ad
  const char* position;
  const char* label;  // of "WatchInterstitialAds"
};
void PrintTo(const AdCase& c, std::ostream* os) {
  *os << c.name;
}

class EndOfLevelAdTest : public GameSceneFlowTest, public ::testing::WithParamInterface<AdCase> {};

// The dialog, the lost life and the stored ad time all wait for the ad to close. The second of
// waiting before the answer is far longer than the 0.2 s after which a loss without an ad opens
// its dialog.
TEST_P(EndOfLevelAdTest, TheAdComesFirstAndTheDialogWhenItReportsBack) {
  const AdCase& c = GetParam();
  Choose(1, 4);
  Scored(10, 10, 10);
  scripted.SetBool("IsInterstitialLoaded", c.interstitial);
  scripted.SetBool("IsFullHouseAdLoaded", c.fullHouse);
  const int lives = Lives();
  if (c.lose)
    gameScene->OpenLoseDialogWithAds();
  else
    gameScene->OpenWinDialogWithAds();
  Wait(1);
  ASSERT_EQ(Calls(c.shows).size(), 1u);
  EXPECT_EQ(std::get<std::string>(Calls(c.shows)[0][0]), c.position);
  EXPECT_TRUE(Dialogs().empty());  // nothing until the ad is over
  EXPECT_EQ(Lives(), lives);
  EXPECT_FALSE(GamePlayerPrefs::HasKey(K::LastShowFullAdsAtEndGameTime));

  // The same answer ends both kinds of ad, so the controller has to remember which one it showed
  // to send the right label.
  Answer("onInterstitialAdClosed", {"Sim"});
  Wait(1);
  EXPECT_EQ(Events("WatchInterstitialAds"), std::vector<std::string>{c.label});
  ASSERT_EQ(Dialogs().size(), 1u);
  if (c.lose) {
    EXPECT_NE(Top<RecordingLoseDialog>(), nullptr);
    EXPECT_EQ(Lives(), lives - 1);
  } else {
    EXPECT_NE(Top<WinDialog>(), nullptr);
  }
  // Recorded when the ad reported back, a second ago.
  const auto recorded = SecondsUntilStored(K::LastShowFullAdsAtEndGameTime);
  ASSERT_TRUE(recorded.has_value());
  // The seconds until a past moment are zero or negative: here about -1, with one more second
  // allowed.
  EXPECT_LE(*recorded, 0);
  EXPECT_GE(*recorded, -2);
}

// With both ads loaded the interstitial goes first, and the full-house ad is the fallback. The
// label tells a win from a loss for interstitials, but is "House" in both cases for the other
// kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfLevelAdTest,
    ::testing::Values(
        AdCase{"WinInterstitial", false, true, true, "ShowInterstitial", "LevelFinish", "Win"},
        AdCase{"WinFullHouse", false, false, true, "ShowFullHouseAd", "LevelFinish", "House"},
        AdCase{"LossInterstitial", true, true, false, "ShowInterstitial", "LevelFail", "Lost"},
        AdCase{"LossFullHouse", true, false, true, "ShowFullHouseAd", "LevelFail", "House"}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return info.param.name; });

TEST_F(GameSceneFlowTest, NoEndOfLevelAdForAPayingPlayerOrSoonAfterTheLastOne) {
  // Both ads are ready throughout, so it is the paying flag or the recent ad time that keeps them
  // from showing.
  scripted.SetBool("IsInterstitialLoaded", true);
  scripted.SetBool("IsFullHouseAdLoaded", true);
  Choose(3, 2);

  scripted.SetBool("IsPayUser", true);
  gameScene->OpenLoseDialogWithAds();
  Wait(0.5);
  EXPECT_NE(Top<RecordingLoseDialog>(), nullptr);
  Top<RecordingLoseDialog>()->Close();
  gameScene->OpenWinDialogWithAds();
  Wait(0.5);
  EXPECT_NE(Top<WinDialog>(), nullptr);
  // Closed so that the last check below cannot be met by this win dialog.
  Top<WinDialog>()->Close();

  // Not paying, but the last end-of-level ad was a minute ago (two are needed).
  scripted.SetBool("IsPayUser", false);
  GamePlayerPrefs::SetDate(K::LastShowFullAdsAtEndGameTime, Now() - std::chrono::seconds(60));
  gameScene->OpenWinDialogWithAds();
  Wait(0.5);
  EXPECT_NE(Top<WinDialog>(), nullptr);

  // Checked once at the end, which covers the two ends of a level as a paying player and the one
  // soon after an ad.
  EXPECT_TRUE(Calls("ShowInterstitial").empty());
  EXPECT_TRUE(Calls("ShowFullHouseAd").empty());
}

// Daily challenge rewards ------------------------------------------------------------------------

struct RewardCase {
  // A challenge stage and score with the rewards they should bring. The unlimited life is counted
  // in seconds, so 3600 is one hour.
  const char* name;
  int stage;
  int scored;  // of 100
  int healthPacks, shields, lifeSeconds;
};
void PrintTo(const RewardCase& c, std::ostream* os) {
  *os << c.name;
}

class ChallengeRewardTest : public GameSceneFlowTest,
                            public ::testing::WithParamInterface<RewardCase> {
 protected:
  // Reads the stored count, with 0 for a booster that was never paid.
  int Stock(const char* booster) { return Pref(std::string("number_boosters_") + booster, 0); }
  // Seconds until the stored end of the unlimited life, or 0 when none has been stored.
  long long LifeSecondsLeft() { return SecondsUntilStored(K::NextRewardLifeTime).value_or(0); }
};

// Follows the full order of a won challenge: the dialog is loaded once with the rewards, they are
// paid while it is open, and the win dialog comes after it is closed.
TEST_P(ChallengeRewardTest, TheRewardDialogShowsTheTableAndTheRewardsArePaidAfterASecondAndAHalf) {
  const RewardCase& c = GetParam();
  // Registered here and not in the fixture, because one test below needs the controller to find no
  // reward dialog.
  RegisterDialog<RecordingRewardsDialog>(kRewardsDialog);
  GameManager::dailyChallengeStage = c.stage;
  Scored(c.scored, 100, c.scored);
  gameScene->OpenWinDialog();
  EXPECT_FALSE(Shown(gameScene->gameUi));
  Frame();
  auto* rewards = Top<RecordingRewardsDialog>();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->loads, 1);
  EXPECT_FALSE(rewards->autoClose);
  const BoosterAmounts expected{{BoosterType::HealthPack, c.healthPacks},
                                {BoosterType::Shield, c.shields},
                                {BoosterType::Lives, c.lifeSeconds}};
  EXPECT_EQ(rewards->items, expected);
  // The panel opened along with the dialog fades in, and half a second later its opacity is
  // 100/256, about 0.39.
  auto* panel = gameScene->currentPanels.back()->GetComponent<engine::Image>();
  Wait(0.5);
  EXPECT_NEAR(panel->color.a, 100.0 / 256, 1e-4);

  // The checks at 1.4 s and 1.6 s enclose the payment at 1.5 s.
  Wait(0.9);  // 1.4 s after the dialog opened
  EXPECT_EQ(Stock("HealthPack"), 0);
  Wait(0.2);
  EXPECT_EQ(Stock("HealthPack"), c.healthPacks);
  EXPECT_EQ(Stock("Shield"), c.shields);
  EXPECT_TRUE(gm->livesSystem->IsInfiniteLife());
  EXPECT_NEAR(LifeSecondsLeft(), c.lifeSeconds, 2);
  EXPECT_EQ(Dialogs().size(), 1u);  // the reward dialog stays until it is closed

  rewards->Close();
  Wait(0.1);
  ASSERT_NE(Top<WinDialog>(), nullptr);
  // Long enough for a second payment, from the closing or from the timer, to show up in the stock.
  Wait(5);
  EXPECT_EQ(Stock("HealthPack"), c.healthPacks);  // paid once
}

// More than 70 of 100 earns three stars: 71 pays stage 2 in full and 70 pays half. For stages 1 to
// 3 the full reward is twice the stage number of each booster and one hour per stage, so stage 3
// gives 6, 6 and 10800. A stage beyond these pays 1, 1 and 1800 even for a perfect score.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeRewardTest,
    ::testing::Values(RewardCase{"Stage2ThreeStars", 2, 71, 4, 4, 7200},
                      RewardCase{"Stage2TwoStars", 2, 70, 2, 2, 3600},
                      RewardCase{"Stage1ThreeStars", 1, 90, 2, 2, 3600},
                      RewardCase{"Stage3ThreeStars", 3, 100, 6, 6, 10800},
                      RewardCase{"Stage3NoStars", 3, 0, 3, 3, 5400},
                      RewardCase{"AnotherStagePaysTheFirstStagesSmallReward", 4, 100, 1, 1, 1800}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

// Closing at 0.2 s comes before the timed payment, so the closing itself must pay, with no frame
// in between. The three seconds after it pass the 1.5 s mark, where the timer must not pay again.
TEST_F(ChallengeRewardTest, ClosingTheRewardDialogEarlyStillPaysOnce) {
  RegisterDialog<RecordingRewardsDialog>(kRewardsDialog);
  GameManager::dailyChallengeStage = 2;
  Scored(100, 100, 100);
  gameScene->OpenWinDialog();
  Wait(0.2);
  Top<RecordingRewardsDialog>()->Close();
  EXPECT_EQ(Stock("Shield"), 4);  // the win dialog's next level may leave the scene at once
  Wait(3);
  EXPECT_EQ(Stock("Shield"), 4);
  EXPECT_NE(Top<WinDialog>(), nullptr);
}

// With no template for the reward dialog, the payment happens inside the call, before a frame has
// run, so the stock is checked at once. A perfect score at stage 2 gives 4, 4 and 7200 seconds.
TEST_F(ChallengeRewardTest, WithoutTheRewardDialogTheRewardsArePaidAndTheWinDialogOpens) {
  GameManager::dailyChallengeStage = 2;
  Scored(100, 100, 100);
  gameScene->OpenWinDialog();
  EXPECT_EQ(Stock("HealthPack"), 4);
  EXPECT_EQ(Stock("Shield"), 4);
  EXPECT_NEAR(LifeSecondsLeft(), 7200, 2);
  Wait(0.1);
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"WinDialog(Clone)"});
  EXPECT_EQ(LogLinesContaining("no reward dialog"), 1);
}

}  // namespace
}  // namespace game::testing
