#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/player_info_manager.hpp"
#include "game/screens/lose_dialog.hpp"
#include "game/screens/pause_dialog.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "tests/game/screens/result_dialogs_fixture.hpp"

namespace game::testing {
namespace {

using engine::PluginValue;
using K = GamePlayerPrefsKeys;

class LoseDialogTest : public ResultDialogsTest {
 protected:
  // As the game scene opens it: the dialog, then SetLevel by name.
  LoseDialog& OpenLose() {
    // Opened as a BaseDialog because SetLevel is sent through the type registry by its name, which
    // tests the name binding too. The "1_1" stays the same in every test, while the titles
    // expected below follow gm->selectedWorld and gm->selectedLevel.
    gameScene->OpenDialog<BaseDialog>(LoseDialog::kPath, [](BaseDialog& d) {
      std::string error;
      EXPECT_TRUE(d.engine().types().SendMessage(d.gameObject(), "SetLevel", {std::string("1_1")},
                                                 {}, error))
          << error;
    });
    Run(2 * kFrame, kFrame);
    LoseDialog* lose = Top<LoseDialog>();
    // A fatal assertion returns without a value, so a function that returns a reference has to use
    // EXPECT here.
    EXPECT_NE(lose, nullptr);
    return *lose;
  }
  // False for an empty handle as well as for a hidden object. activeSelf reads the object's own
  // switch and not those of its parents.
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
};

// The code for world 2, level 7 is 2007: the world, then the level in three digits. The challenge
// gives 20003, the weekday 2 in front and stage 3 at the end; its selected world 1 and level 4
// show up neither in the code nor in the title.
TEST_F(LoseDialogTest, TheLevelIsNamedAndItsFailureReportedWithItsCode) {
  struct Case {
    const char* name;
    int world, level, challengeStage;
    const char* title;
    const char* code;
  };
  // 22 December 2026 is a Tuesday, day 2 of the week.
  for (const Case c : {Case{"normal level", 2, 7, -1, "World 02 - 07", "2007"},
                       Case{"daily challenge", 1, 4, 3, "Challenge", "20003"}}) {
    SCOPED_TRACE(c.name);
    gm->selectedWorld = c.world;
    gm->selectedLevel = c.level;
    GameManager::dailyChallengeStage = c.challengeStage;
    // Cleared for each case, so that the count of exactly one UMFailLevel call belongs to this
    // opening and not to the case before.
    scripted.ClearCalls();
    const int finished = gm->finishedGameCount;
    LoseDialog& lose = OpenLose();
    EXPECT_EQ(lose.levelText->text(), c.title);
    // Fatal on purpose: the next line indexes the first call, which must exist.
    ASSERT_EQ(CallsOf("UMFailLevel").size(), 1u);
    EXPECT_EQ(CallsOf("UMFailLevel")[0].args, std::vector<PluginValue>{c.code});
    EXPECT_TRUE(Reported({"FailLevel", c.code}));
    EXPECT_EQ(gm->finishedGameCount, finished + 1);
    // A stage above 0 marks a daily challenge, and -1 a normal level. The two sets of buttons
    // exclude each other: a challenge can only be continued, a normal level retried or left for
    // home.
    const bool challenge = c.challengeStage > 0;
    EXPECT_EQ(Shown(lose.ContinueBtn), challenge);
    EXPECT_EQ(Shown(lose.RetryBtn), !challenge);
    EXPECT_EQ(Shown(lose.HomeBtn), !challenge);
    lose.Close();
    Run(kFrame, kFrame);
  }
}

TEST_F(LoseDialogTest, RetryPlaysAgainWhileLivesAreLeftAndOtherwiseOpensTheLivesShop) {
  // The shop's template has to be registered before the press, or there is nothing to open and the
  // dialog behaves as in the next test.
  RegisterPlainDialog(kBuyLives, "BuyLivesDialog");
  GamePlayerPrefs::SetInt(K::LivesNumber, 0);
  LoseDialog& lose = OpenLose();
  Press(lose.gameObject(), "RetryButton");
  Run(2 * kFrame, kFrame);
  EXPECT_EQ(gameScene->Opened(),
            (std::vector<std::string>{"LoseDialog(Clone)", "BuyLivesDialog(Clone)"}))
      << "the shop opens over the lose dialog";
  EXPECT_EQ(gameScene->restarts, 0);
  Top<BaseDialog>()->Close();

  GamePlayerPrefs::SetInt(K::LivesNumber, 1);  // bought in the shop
  scripted.ClearCalls();
  Press(lose.gameObject(), "RetryButton");
  // No frame runs between the press and these checks: the restart, the report and the start of
  // closing all happen inside the click.
  EXPECT_EQ(gameScene->restarts, 1);
  EXPECT_TRUE(Reported({"RetryGame", "01_01"}));
  EXPECT_TRUE(lose.isClosing());
}

// Nothing is registered at the path of the lives shop, so opening it fails. The failure is logged
// once, and the lose dialog stays usable, neither closing nor restarting the level.
TEST_F(LoseDialogTest, RetryWithoutLivesAndWithoutALivesShopKeepsTheDialog) {
  GamePlayerPrefs::SetInt(K::LivesNumber, 0);
  LoseDialog& lose = OpenLose();
  Press(lose.gameObject(), "RetryButton");
  Run(2 * kFrame, kFrame);
  EXPECT_EQ(gameScene->Opened(), std::vector<std::string>{"LoseDialog(Clone)"});
  EXPECT_FALSE(lose.isClosing());
  EXPECT_EQ(LogLinesContaining("BuyLivesDialog"), 1);
  EXPECT_EQ(gameScene->restarts, 0);
}

TEST_F(LoseDialogTest, TheButtonsActOnlyForADialogOfTheGameScene) {
  // The same dialog opened by another scene: retry and next do nothing.
  engine::GameObject& other = engine().CreateGameObject("OtherScene");
  // The second scene is built like the fixture's game scene, with a canvas below the controller,
  // but its controller is a plain BaseScene that offers no IGameScene.
  engine().CreateGameObject("Canvas", &other.transform()).AddComponent<engine::Canvas>();
  auto& otherScene = other.AddComponent<BaseScene>();
  LoseDialog* stray = nullptr;
  // The pointer is caught in the callback because Top looks at the game scene's stack, where this
  // dialog never appears.
  otherScene.OpenDialog<LoseDialog>(LoseDialog::kPath, [&](LoseDialog& d) { stray = &d; });
  Run(2 * kFrame, kFrame);
  ASSERT_NE(stray, nullptr);
  // The handlers are called directly, so the result does not depend on which of the buttons this
  // dialog shows.
  stray->OnReplayButtonPressed();
  stray->OnNextButtonPressed();
  // Both counters only go up, so a sum of 0 means that neither was touched.
  EXPECT_EQ(gameScene->restarts + gameScene->nextLevels, 0);
  EXPECT_FALSE(stray->isClosing());

  // Continue belongs to the challenge variant of the dialog. Press finds a button by name and does
  // not check that it is visible, so the stage has to be set for the press to match what a player
  // could do.
  GameManager::dailyChallengeStage = 1;
  LoseDialog& lose = OpenLose();
  Press(lose.gameObject(), "ContinueButton");
  EXPECT_EQ(gameScene->nextLevels, 1);
  EXPECT_TRUE(lose.isClosing());
}

// Two presses without a frame between them must start one scene change. The 1.5 seconds leave time
// for the transition, after which the scene registered as "Level" counts its load.
TEST_F(LoseDialogTest, HomeLeavesForTheLevelMapOnce) {
  LoseDialog& lose = OpenLose();
  Press(lose.gameObject(), "HomeButton");
  Press(lose.gameObject(), "HomeButton");
  Run(1.5, kFrame);
  EXPECT_EQ(levelMapLoads, 1);
}

TEST_F(LoseDialogTest, TheRemoveAdsOfferShowsHalfASecondLaterToPlayersWhoNeverPaid) {
  for (const bool payUser : {false, true}) {
    SCOPED_TRACE(payUser);
    scripted.SetBool("IsPayUser", payUser);
    // The journal keeps counting over both rounds, so the pause is checked as a difference.
    const int pauses = music->pauses;
    LoseDialog& lose = OpenLose();
    EXPECT_EQ(music->pauses, pauses + 1);
    // Only the two frames of OpenLose have passed, well short of the half second. The next Run
    // carries the clock beyond it, and then the answer to IsPayUser decides.
    EXPECT_FALSE(Shown(lose.NoAds));
    Run(0.5, kFrame);
    EXPECT_EQ(Shown(lose.NoAds), !payUser);
    lose.Close();
    Run(kFrame, kFrame);
  }
}

// Unlike the lives shop, which opens over the lose dialog, the coin shop takes its place: the
// stack holds the shop alone. Closing the shop opens a new lose dialog, so the test asks Top for
// it again and does not touch the first reference. The title must be right although nobody here
// sends SetLevel a second time.
TEST_F(LoseDialogTest, TheCoinShopDetourBringsTheDialogBackNamed) {
  RegisterPlainDialog(kBuyCoins, "BuyCoinsDialog");
  gm->selectedLevel = 9;
  LoseDialog& lose = OpenLose();
  Press(lose.gameObject(), "ShopButton");
  Run(2 * kFrame, kFrame);
  EXPECT_EQ(gameScene->Opened(), std::vector<std::string>{"BuyCoinsDialog(Clone)"});
  Top<BaseDialog>()->Close();
  Run(2 * kFrame, kFrame);
  LoseDialog* again = Top<LoseDialog>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->levelText->text(), "World 01 - 09");
}

// Pause ----------------------------------------------------------------------------------------

class PauseDialogTest : public ResultDialogsTest {
 protected:
  PauseDialog& OpenPause() {
    gm->isPauseGame = true;
    return Open<PauseDialog>(PauseDialog::kPath);
  }
  // Leave, then accept the confirmation.
  ConfirmDialog& AskToLeave(PauseDialog& pause) {
    // Stops at the open question: the caller presses AcceptButton or CancelButton itself.
    Press(pause.gameObject(), "LeaveButton");
    Run(2 * kFrame, kFrame);
    ConfirmDialog* confirm = Top<ConfirmDialog>();
    EXPECT_NE(confirm, nullptr);
    return *confirm;
  }
  // Takes every dialog off the game scene (a case of a table starts on a bare scene).
  void DropDialogs() {
    // Handles of dialogs that are already gone are skipped. The list is emptied by hand and a
    // frame is run, so that the destruction is carried out before the next case compares the whole
    // stack.
    for (auto& d : gameScene->currentDialogs)
      if (d) engine().Destroy(*d);
    gameScene->currentDialogs.clear();
    Run(kFrame, kFrame);
  }
};

// The music resumes on both ways out, the button and the scene's own closing of the top dialog.
// That is why the count goes from 1 to 2 although the second pause never sees a press.
TEST_F(PauseDialogTest, ContinueEndsThePauseAndClosingResumesTheMusic) {
  PauseDialog& pause = OpenPause();
  EXPECT_EQ(music->pauses, 1);
  EXPECT_EQ(music->resumes, 0);
  Press(pause.gameObject(), "ContinueButton");
  EXPECT_FALSE(gm->isPauseGame);
  EXPECT_EQ(music->resumes, 1);

  PauseDialog& back = OpenPause();
  gameScene->CloseCurrentDialog();  // the back key
  EXPECT_TRUE(back.isClosing());
  EXPECT_EQ(music->resumes, 2);
}

TEST_F(PauseDialogTest, TheMusicAndSoundSwitchesOverTheLevelSwitchAtOnceAndShowTheStore) {
  // The two settings start out different, so a switch that wrote the other's key or showed the
  // other's state would be noticed.
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::MusicEnabled, 1);
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::SoundEnabled, 0);
  // Reads the state from the picture the button shows and not from the preferences, so the display
  // and the store are checked apart. A missing button or swapper is reported and then counts as
  // off.
  const auto showsOn = [](PauseDialog& pause, std::string_view name) {
    engine::GameObject* toggle = Child(pause.gameObject(), name);
    EXPECT_NE(toggle, nullptr) << name;
    auto* swapper = toggle ? toggle->GetComponent<SpriteSwapper>() : nullptr;
    EXPECT_NE(swapper, nullptr) << name;
    return swapper && swapper->IsShowingEnabled();
  };
  PauseDialog& pause = OpenPause();
  EXPECT_TRUE(showsOn(pause, "MusicButton"));
  EXPECT_FALSE(showsOn(pause, "SoundButton"));
  Press(pause.gameObject(), "MusicButton");
  Press(pause.gameObject(), "SoundButton");
  // The default of -1 keeps a missing key from passing as a stored 0.
  EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::MusicEnabled, -1), 0);
  EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::SoundEnabled, -1), 1);
  EXPECT_FALSE(showsOn(pause, "MusicButton"));
  EXPECT_TRUE(showsOn(pause, "SoundButton"));
  EXPECT_TRUE(gm->isPauseGame) << "switching is no way out of the pause";

  // The next pause shows what was stored.
  Press(pause.gameObject(), "ContinueButton");
  Run(kFrame, kFrame);
  PauseDialog& again = OpenPause();
  EXPECT_FALSE(showsOn(again, "MusicButton"));
  EXPECT_TRUE(showsOn(again, "SoundButton"));
}

TEST_F(PauseDialogTest, LeavingAsksFirstAndCostsALifeOrTheChallenge) {
  struct Case {
    const char* name;
    int challengeStage;
    const char* message;
    GameState stateAfter;
  };
  // The stage chooses the message and the state afterwards: a normal level stays in Playing, a
  // challenge goes to Home. One life is taken in both cases, from 10 to 9.
  for (const Case c :
       {Case{"normal level", -1, "Leave level you will lose one life!", GameState::Playing},
        Case{"daily challenge", 2, "Leave level you will lose one challenge!", GameState::Home}}) {
    SCOPED_TRACE(c.name);
    GameManager::dailyChallengeStage = c.challengeStage;
    // The loop shares one game manager and one store, so state, lives and the count of loads are
    // set or noted anew for each case.
    gm->gameState = GameState::Playing;
    GamePlayerPrefs::SetInt(K::LivesNumber, 10);
    const int loads = levelMapLoads;
    PauseDialog& pause = OpenPause();
    ConfirmDialog& confirm = AskToLeave(pause);
    EXPECT_EQ(gameScene->Opened(),
              (std::vector<std::string>{"PauseDialog(Clone)", "QuitLevelDialog(Clone)"}));
    EXPECT_EQ(confirm.tileText->text(), "Leave Level?");
    EXPECT_EQ(confirm.messageText->text(), c.message);
    EXPECT_EQ(Lives(), 10) << "nothing is lost before the answer";

    Press(confirm.gameObject(), "AcceptButton");
    // No frame has run since the first press, so the confirmation still exists and its button can
    // still be invoked.
    Press(confirm.gameObject(), "AcceptButton");  // a second tap during the fade
    EXPECT_EQ(Lives(), 9) << "one life, however often accepted";
    EXPECT_EQ(gm->gameState, c.stateAfter);
    EXPECT_FALSE(gm->isPauseGame);
    Run(1.5, kFrame);
    EXPECT_EQ(levelMapLoads, loads + 1);
    // The game scene is kept across the change to the level map, and its open dialogs with it.
    // Left there, they would show up in the next case's comparison of the stack.
    DropDialogs();
  }
}

TEST_F(PauseDialogTest, StayingKeepsThePauseDialog) {
  PauseDialog& pause = OpenPause();
  ConfirmDialog& confirm = AskToLeave(pause);
  Press(confirm.gameObject(), "CancelButton");
  Run(2 * kFrame, kFrame);
  EXPECT_EQ(gameScene->Opened(), std::vector<std::string>{"PauseDialog(Clone)"});
  EXPECT_EQ(Lives(), 10);
  EXPECT_TRUE(gm->isPauseGame);
}

TEST_F(PauseDialogTest, LeavingShowsAnInterstitialFirstWhenOneIsDue) {
  struct Case {
    const char* name;
    int world, level;
    bool loaded, payUser;
    double lastAdSecondsAgo;  // < 0: never
    bool shows;
  };
  // The limit on the time since the last ad lies between the two middle cases: 121 seconds are
  // enough, 60 are not. A negative time leaves the key deleted, as for a player who has not seen
  // such an ad.
  const std::vector<Case> cases{
      {"world 1, level 1 qualifies", 1, 1, true, false, -1, true},
      {"level 12", 1, 12, true, false, 121, true},
      {"an end-of-game ad 60 s ago", 1, 12, true, false, 60, false},
      {"no interstitial loaded", 2, 3, false, false, -1, false},
      {"a paying player", 2, 3, true, true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm->selectedWorld = c.world;
    gm->selectedLevel = c.level;
    AdsLoaded(false, c.loaded);
    scripted.SetBool("IsPayUser", c.payUser);
    GamePlayerPrefs::DeleteKey(K::LastShowFullAdsAtEndGameTime);
    if (c.lastAdSecondsAgo >= 0) {
      // Stamps the current time; advancing the clock afterwards makes the stamp as old as the case
      // asks.
      PlayerInfoManager::UpdateShowFullAdsAtEndGame();
      Advance(c.lastAdSecondsAgo);
    }
    GamePlayerPrefs::SetInt(K::LivesNumber, 10);
    const int loads = levelMapLoads;
    PauseDialog& pause = OpenPause();
    ConfirmDialog& confirm = AskToLeave(pause);
    // Cleared after both dialogs are open, so just the calls caused by accepting are counted.
    scripted.ClearCalls();
    Press(confirm.gameObject(), "AcceptButton");
    if (c.shows) {
      ASSERT_EQ(CallsOf("ShowInterstitial").size(), 1u);
      EXPECT_EQ(CallsOf("ShowInterstitial")[0].args, std::vector<PluginValue>{"InGame"});
      EXPECT_EQ(Lives(), 10) << "the level is left when the ad ends";
      // Taken after the ad was requested and followed by five seconds. A stamp written at the
      // request would still be equal at the end, so the difference proves that the time is stored
      // with the ad's answer.
      const auto stampBefore = GamePlayerPrefs::GetDate(K::LastShowFullAdsAtEndGameTime);
      Advance(5);
      Answer("onInterstitialAdClosed", {"Sim"});
      EXPECT_TRUE(Reported({"WatchInterstitialAds", "ExitGame"}));
      Answer("onInterstitialAdClosed", {"Sim"});  // the same answer once more: no second life
      EXPECT_NE(GamePlayerPrefs::GetDate(K::LastShowFullAdsAtEndGameTime), stampBefore);
    } else {
      EXPECT_TRUE(CallsOf("ShowInterstitial").empty());
    }
    // Both branches meet here: with an ad the life goes at its first answer, without one in the
    // click itself. Either way exactly one life and one load of the level map are spent.
    EXPECT_EQ(Lives(), 9);
    Run(1.5, kFrame);
    EXPECT_EQ(levelMapLoads, loads + 1);
    DropDialogs();
  }
}

}  // namespace
}  // namespace game::testing
