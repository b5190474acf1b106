/*
 * Kills the player past the second check point, takes the revive offer that follows and checks
 * each way out of it: coins, an ad, the coin shop or giving up. Prices and limits rest on counters
 * in the game manager and on stored dates and day counts, so tests that loop over cases reset them
 * or build on their growth. Ad answers come from the scripted plug-in through Answer, and until
 * then nothing may be revived or counted. Tests that look only at the layout open the dialog
 * directly, without a death.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/screens/revive_dialog.hpp"
#include "tests/game/screens/result_dialogs_fixture.hpp"

namespace game::testing {
namespace {

using engine::PluginValue;
using K = GamePlayerPrefsKeys;

class ReviveDialogTest : public ResultDialogsTest {
 protected:
  // The player dies where it stands; the level offers the revive half a second later.
  ReviveDialog& DieAndGetOffer() {
    // The three extra frames carry the clock past the half second and let the opened dialog start
    // before Top looks for it.
    level->KillPlayer();
    Run(0.5 + 3 * kFrame, kFrame);
    ReviveDialog* offer = Top<ReviveDialog>();
    EXPECT_NE(offer, nullptr) << "no revive dialog on top";
    return *offer;
  }
  // Opens the offer while the player is still alive, for tests that look at what it shows.
  ReviveDialog& OpenOffer() { return Open<ReviveDialog>(ReviveDialog::kPath); }
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
  // Dereferences the handle, so the object has to exist; it may be hidden.
  static float X(const engine::Handle<engine::GameObject>& o) {
    return engine::RectTransform::Of(*o).anchoredPosition().x;
  }
  // The second check point is at 10 and the player is put at 12 or beyond, so standing at 10 shows
  // a return to it. After a first revive a player dies at 10 already, and then isPlaying is the
  // part that tells.
  bool Revived() const {
    return player->isPlaying && player->transform().position().x == 10 &&
           gm->gameState == GameState::Playing;
  }
};

TEST_F(ReviveDialogTest, PaidRevivesCostMoreEachTimeUpTo240AndALoadedLevelStartsAgainAt60) {
  PlayPastSecondCheckPoint();
  int coins = Coins();
  // The price is 60 times the number of the revive, held at 240: the fifth would cost 300 and
  // still costs 240. Together they take 840 of the fixture's 1000 coins, so no round runs into the
  // coin shop.
  for (const int price : {60, 120, 180, 240, 240}) {
    SCOPED_TRACE(price);
    ReviveDialog& offer = DieAndGetOffer();
    EXPECT_EQ(offer.reviveCost, price);
    EXPECT_EQ(offer.reviveCostText->text(), std::to_string(price));
    Press(offer.gameObject(), "CostButton");
    coins -= price;
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(Revived());
    Run(0.2, kFrame);
    EXPECT_EQ(Top<ReviveDialog>(), nullptr) << "the dialog closes after a revive";
  }
  // The counter goes on past the round where the price stops rising.
  EXPECT_EQ(gm->costReviveTimes, 5);

  // Loading a level clears the counter, which brings back both the price of 60 and the boosters of
  // a first revive.
  gm->LoadLevel();
  EXPECT_EQ(gm->costReviveTimes, 0);
  ReviveDialog& fresh = OpenOffer();
  EXPECT_EQ(fresh.reviveCost, 60);
  EXPECT_TRUE(Shown(fresh.FirstBoosters));
}

TEST_F(ReviveDialogTest, ARevivePaidInCoinsReportsItAndLeavesAtLeast30SecondsOnTheTimer) {
  struct Case {
    int timerAtCheckPoint;
    int timerAfter;
  };
  // Started once for all cases, so the paid revives add up and the price rises by 60 each time.
  // That is why it is read from the offer and not written in the table.
  PlayPastSecondCheckPoint();
  int revives = 0;
  // The timer restarts at the saved value but at no less than 30: 12 and 29 are raised to 30, 50
  // is kept.
  for (const Case c : {Case{12, 30}, Case{29, 30}, Case{50, 50}}) {
    SCOPED_TRACE(c.timerAtCheckPoint);
    level->saveTimerCheckPoint = c.timerAtCheckPoint;
    scripted.ClearCalls();
    const int coins = Coins();
    ReviveDialog& offer = DieAndGetOffer();
    const int price = offer.reviveCost;
    Press(offer.gameObject(), "CostButton");
    EXPECT_TRUE(Revived());
    EXPECT_EQ(level->currentTimer, c.timerAfter);
    EXPECT_EQ(Coins(), coins - price);
    EXPECT_EQ(gm->costReviveTimes, ++revives);
    EXPECT_TRUE(Reported({"ReviveByCoins", "01_01"}));
    ASSERT_EQ(CallsOf("SpendVirtualCurrency").size(), 1u);
    EXPECT_EQ(CallsOf("SpendVirtualCurrency")[0].args,
              (std::vector<PluginValue>{"Revive", "Diamond", price}));
    Run(0.2, kFrame);
  }
}

// What the offer promises has to match what the revive gives: FirstBoosters goes with no shield,
// MoreBoosters with one. The number of paid revives so far decides, 0 for the first offer and 1
// for the second.
TEST_F(ReviveDialogTest, TheFirstPaidReviveGivesNoShieldAndLaterOnesGiveOne) {
  PlayPastSecondCheckPoint();
  ReviveDialog& first = DieAndGetOffer();
  EXPECT_TRUE(Shown(first.FirstBoosters));
  EXPECT_FALSE(Shown(first.MoreBoosters));
  Press(first.gameObject(), "CostButton");
  EXPECT_FALSE(player->godMode);
  // Lets the first dialog finish closing, so that Top finds the second offer and not the old one.
  Run(0.2, kFrame);

  ReviveDialog& second = DieAndGetOffer();
  EXPECT_FALSE(Shown(second.FirstBoosters));
  EXPECT_TRUE(Shown(second.MoreBoosters));
  Press(second.gameObject(), "CostButton");
  EXPECT_TRUE(player->godMode) << "a shield with the second revive";
}

TEST_F(ReviveDialogTest, ShortOfCoinsTheCoinShopOpensAndTheOfferComesBackWhenItCloses) {
  RegisterPlainDialog(kBuyCoins, "BuyCoinsDialog");
  PlayPastSecondCheckPoint();
  // One coin short of the first price of 60, the closest amount that must be refused.
  GamePlayerPrefs::SetInt(K::CoinsNumber, 59);
  ReviveDialog& offer = DieAndGetOffer();
  Press(offer.gameObject(), "CostButton");
  Run(3 * kFrame, kFrame);
  // The offer has left the stack while the shop is open, so the reference to it is not used again.
  // A refused payment costs nothing and does not raise the price.
  EXPECT_EQ(gameScene->Opened(), std::vector<std::string>{"BuyCoinsDialog(Clone)"});
  EXPECT_EQ(Coins(), 59);
  EXPECT_EQ(gm->costReviveTimes, 0);
  EXPECT_FALSE(player->isPlaying);

  // Stored before the shop closes, because closing it is what brings the offer back.
  GamePlayerPrefs::SetInt(K::CoinsNumber, 100);  // bought in the shop
  Top<BaseDialog>()->Close();
  Run(3 * kFrame, kFrame);
  ReviveDialog* again = Top<ReviveDialog>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->reviveCost, 60);
  Press(again->gameObject(), "CostButton");
  EXPECT_TRUE(Revived());
  EXPECT_EQ(Coins(), 40);
}

TEST_F(ReviveDialogTest, ShortOfCoinsWithoutACoinShopTheOfferStays) {
  PlayPastSecondCheckPoint();
  GamePlayerPrefs::SetInt(K::CoinsNumber, 10);
  ReviveDialog& offer = DieAndGetOffer();
  Press(offer.gameObject(), "CostButton");
  Run(3 * kFrame, kFrame);
  // The very same dialog must still be on top and not a new one, since an offer that left for a
  // shop that cannot open would strand the dead player.
  EXPECT_EQ(Top<ReviveDialog>(), &offer);
  EXPECT_FALSE(offer.isClosing());
  EXPECT_EQ(LogLinesContaining("BuyCoinsDialog"), 1);
  EXPECT_EQ(Coins(), 10);
}

TEST_F(ReviveDialogTest, TheAdReviveIsOfferedOnlyWhenAllowedAndAnAdIsThere) {
  // States that bring the ad revive's limits into play: one per level, a wait between 30 and 61
  // seconds, and 60 a day.
  enum class Before { Nothing, AdRevivedHere, AdRevive30sAgo, AdRevive61sAgo, TodaysLimitUsed };
  struct Case {
    const char* name;
    bool rewarded, interstitial, debug;
    Before before;
    bool offered;
  };
  const std::vector<Case> cases{
      {"a rewarded video is loaded", true, false, false, Before::Nothing, true},
      {"only an interstitial is loaded", false, true, false, Before::Nothing, true},
      {"no ad is loaded", false, false, false, Before::Nothing, false},
      {"no ad is loaded, debug mode", false, false, true, Before::Nothing, true},
      {"revived by ad in this level", true, false, false, Before::AdRevivedHere, false},
      {"30 s after an ad revive", true, false, false, Before::AdRevive30sAgo, false},
      {"61 s after an ad revive", true, false, false, Before::AdRevive61sAgo, true},
      {"today's 60 ad revives used", true, false, false, Before::TodaysLimitUsed, false},
  };
  PlayPastSecondCheckPoint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a stamp, a day count or an ad revive in this level, so just one
    // reason can hide the button.
    GamePlayerPrefs::DeleteKey(K::LastWatchReviveVideoTime);
    GamePlayerPrefs::DeleteKey(K::ReviveByVideoNumber);
    gm->videoReviveTimes = 0;
    AdsLoaded(c.rewarded, c.interstitial);
    GameManager::isDebugMode = c.debug;
    switch (c.before) {
      case Before::Nothing:
        break;
      case Before::AdRevivedHere:
        gm->videoReviveTimes = 1;
        break;
      case Before::AdRevive30sAgo:
      case Before::AdRevive61sAgo:
        PlayerInfoManager::UpdateWatchReviveVideoTime();
        Advance(c.before == Before::AdRevive30sAgo ? 30 : 61);
        break;
      case Before::TodaysLimitUsed:
        PlayerInfoManager::UpdateWatchReviveVideoTime();
        // The count is stored as the day's text, a colon and the number. The clock then moves on
        // an hour, so the wait between two ad revives is over and the daily limit alone hides the
        // button.
        GamePlayerPrefs::SetString(K::ReviveByVideoNumber, DayText() + ":60");
        Advance(3600);
        break;
    }
    ReviveDialog& offer = OpenOffer();
    EXPECT_EQ(Shown(offer.freeAdsButton), c.offered);
    // With both buttons on show the coin button sits at 150; alone it moves to 0. Its height must
    // not change with it.
    EXPECT_EQ(X(offer.costButton), c.offered ? 150 : 0) << "the coin button takes the middle";
    EXPECT_EQ(engine::RectTransform::Of(*offer.costButton).anchoredPosition().y, -150);
    offer.Close();
    Run(kFrame, kFrame);
  }
  // The flag is static and outlives the fixture, so it has to be put back for the tests that
  // follow.
  GameManager::isDebugMode = false;
}

TEST_F(ReviveDialogTest, TheAdCounterShowsTodaysRevivesAndStartsAtZeroOnANewDay) {
  PlayPastSecondCheckPoint();
  AdsLoaded(true, false);
  GamePlayerPrefs::SetString(K::ReviveByVideoNumber, DayText() + ":3");
  ReviveDialog& today = OpenOffer();
  EXPECT_EQ(today.freeAdsButtonText->text(), "(3/60)");
  today.Close();

  // Yesterday the last of the day's 60 ad revives.
  const std::string yesterday = DayText();
  // The day's text is kept before the clock moves, both to store a count that belongs to the old
  // day and to prove at the end that the day did change.
  GamePlayerPrefs::SetString(K::ReviveByVideoNumber, yesterday + ":60");
  GamePlayerPrefs::SetDate(K::LastWatchReviveVideoTime, Now());
  Advance(24 * 3600);
  ReviveDialog& tomorrow = OpenOffer();
  EXPECT_EQ(tomorrow.freeAdsButtonText->text(), "(0/60)");
  EXPECT_TRUE(Shown(tomorrow.freeAdsButton));
  // Merely opening the offer writes the new day with a count of 0; no revive is needed for it.
  EXPECT_EQ(GamePlayerPrefs::GetString(K::ReviveByVideoNumber, ""), DayText() + ":0");
  EXPECT_NE(DayText(), yesterday);
}

TEST_F(ReviveDialogTest, AnAdReviveBeyondTheLimitOrWithoutAnAdTellsWhyAndRevivesNothing) {
  struct Case {
    const char* name;
    int usedToday;
    bool adLoaded;
    const char* toast;
    bool asksForAds;
  };
  for (const Case c : {Case{"limit reached", 60, true, "Daily limit reached!", false},
                       Case{"no ad ready", 5, false, "Ad not ready yet", true}}) {
    SCOPED_TRACE(c.name);
    // Inside the loop, because each case ends with the player dead and the next needs a running
    // level.
    PlayPastSecondCheckPoint();
    AdsLoaded(c.adLoaded, false);
    GamePlayerPrefs::SetString(K::ReviveByVideoNumber,
                               DayText() + ":" + std::to_string(c.usedToday));
    ReviveDialog& offer = DieAndGetOffer();
    scripted.ClearCalls();
    // Called directly because the button is hidden when the limit is reached or no ad is there;
    // the handler has to check both for itself.
    offer.OnFreeReviveButtonPressed();
    Run(kFrame, kFrame);
    EXPECT_EQ(Toasts(c.toast), 1);
    // A missing ad leads to a request for new ones. At the limit that would be no help, so none is
    // made, although an ad is loaded.
    EXPECT_EQ(CallsOf("LoadAllAds").size(), c.asksForAds ? 1u : 0u);
    EXPECT_TRUE(CallsOf("ShowRewardedVideo").empty());
    EXPECT_EQ(Top<ReviveDialog>(), &offer);
    EXPECT_FALSE(player->isPlaying);
    EXPECT_EQ(gm->videoReviveTimes, 0);
    Run(1.1, kFrame);
    EXPECT_EQ(Toasts(c.toast), 0) << "the toast lasts a second";
    offer.Close();
  }
}

TEST_F(ReviveDialogTest, AnAdRevivesOnlyWhenItReportsSuccess) {
  struct Case {
    const char* name;
    bool rewarded;
    const char* shows;
    const char* answer;
    std::vector<PluginValue> answerArgs;
    bool revived;
    std::vector<PluginValue> event;
  };
  // A rewarded video reports success in its first argument, and false means no revive. An
  // interstitial's answer carries no such flag, so its closing alone is enough.
  const std::vector<Case> cases{
      {"rewarded video watched",
       true,
       "ShowRewardedVideo",
       "onRewardedAdClosed",
       {true, "Sim"},
       true,
       {"WatchVideoAds", "Revive"}},
      {"rewarded video closed early",
       true,
       "ShowRewardedVideo",
       "onRewardedAdClosed",
       {false, "Sim"},
       false,
       {}},
      {"interstitial instead",
       false,
       "ShowInterstitial",
       "onInterstitialAdClosed",
       {"Sim"},
       true,
       {"WatchInterstitialAds", "Revive"}},
  };
  PlayPastSecondCheckPoint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The revive of the case before left a stamp and a count; with the stamp in place the wait
    // would hide the ad button.
    GamePlayerPrefs::DeleteKey(K::LastWatchReviveVideoTime);
    GamePlayerPrefs::DeleteKey(K::ReviveByVideoNumber);
    level->saveTimerCheckPoint = 20;
    // The interstitial is loaded in all three cases, so the first two also show that a rewarded
    // video is preferred when there is one.
    AdsLoaded(c.rewarded, true);
    ReviveDialog& offer = DieAndGetOffer();
    // The handle turns empty when the dialog is destroyed, so it can be tested afterwards, when
    // the reference may no longer be used.
    const engine::Handle<ReviveDialog> shown(&offer);
    scripted.ClearCalls();
    Press(offer.gameObject(), "FreeAdsButton");
    ASSERT_EQ(CallsOf(c.shows).size(), 1u);
    EXPECT_EQ(CallsOf(c.shows)[0].args, std::vector<PluginValue>{"LevelRevive"});
    EXPECT_FALSE(player->isPlaying) << "nothing before the ad's answer";
    Answer(c.answer, c.answerArgs);
    EXPECT_EQ(Revived(), c.revived);
    EXPECT_EQ(gm->videoReviveTimes, c.revived ? 1 : 0);
    EXPECT_EQ(PlayerInfoManager::TodayCount(K::ReviveByVideoNumber), c.revived ? 1 : 0);
    EXPECT_EQ(GamePlayerPrefs::HasKey(K::LastWatchReviveVideoTime), c.revived);
    EXPECT_EQ(Reported(c.event), c.revived);
    if (c.revived) {
      // The saved 20 seconds are raised to 30, as with a revive paid in coins.
      EXPECT_EQ(level->currentTimer, 30);
      EXPECT_FALSE(shown) << "the offer is gone";
    } else {
      EXPECT_EQ(Top<ReviveDialog>(), &offer) << "the offer stays";
      offer.Close();
      // This player was not revived and is still dead, so it is put back into play by hand;
      // otherwise the next case could not kill it.
      gm->GotoCheckPoint();  // for the next case
    }
    Run(0.2, kFrame);
    // One ad revive is allowed per level, and all cases play in the same one.
    gm->videoReviveTimes = 0;
  }
}

TEST_F(ReviveDialogTest, InDebugModeTheAdReviveNeedsNoAd) {
  PlayPastSecondCheckPoint();
  GameManager::isDebugMode = true;
  ReviveDialog& offer = DieAndGetOffer();
  scripted.ClearCalls();
  Press(offer.gameObject(), "FreeAdsButton");
  // The revive happens inside the click, so the static flag can be put back before the checks. The
  // revive still counts towards the level's and the day's limits.
  GameManager::isDebugMode = false;
  EXPECT_TRUE(Revived());
  EXPECT_EQ(gm->videoReviveTimes, 1);
  EXPECT_EQ(PlayerInfoManager::TodayCount(K::ReviveByVideoNumber), 1);
  EXPECT_TRUE(CallsOf("ShowRewardedVideo").empty());
  EXPECT_TRUE(CallsOf("ShowInterstitial").empty());
}

TEST_F(ReviveDialogTest, TheProgressBarShowsHowFarThePlayerGotExceptInABossLevel) {
  PlayPastSecondCheckPoint();
  // 13.5 of 30 is 0.45, shown as "45%". The handle runs along a bar 350 wide and centred on 0,
  // from -175 to 175, which puts it at 0.45 * 350 - 175 = -17.5.
  PutPlayerAt(13.5f, 2);  // 13.5 of the 30 from the first check point to the flag
  ReviveDialog& offer = DieAndGetOffer();
  EXPECT_TRUE(Shown(offer.GameProgressBar));
  EXPECT_FLOAT_EQ(offer.GameProgressBarFill->fillAmount, 0.45f);
  const engine::Vec2 handle =
      engine::RectTransform::Of(*offer.GameProgressBarHandle).anchoredPosition();
  EXPECT_NEAR(handle.x, 0.45f * 350 - 175, 1e-3);
  EXPECT_EQ(handle.y, 20);
  EXPECT_EQ(offer.GameProgressBarText->text(), "45%");
  offer.Close();

  level->isBossLevel = true;
  ReviveDialog& boss = OpenOffer();
  EXPECT_FALSE(Shown(boss.GameProgressBar));
}

TEST_F(ReviveDialogTest, TheCoinCounterOverTheOfferIsTheShopsAndFollowsTheRevivesPrice) {
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::CoinsNumber, 12000);
  PlayPastSecondCheckPoint();
  ReviveDialog& offer = DieAndGetOffer();
  // The counter appears half a second after the offer, so it is read after that wait.
  Run(0.5, kFrame);
  auto* counter = offer.buyCoinsWidget->GetComponent<BuyCoinsWidget>();
  ASSERT_NE(counter, nullptr) << "rewards of coins fly to it, as to every coin counter";
  EXPECT_EQ(counter->numCoinsText->text(), "12,000");
  EXPECT_FALSE(counter->buyButton->activeSelf()) << "its shop opens from the level map only";
  Press(offer.gameObject(), "CostButton");
  // 12,000 less the first price of 60. No frame has run since the press, so the counter follows
  // the payment at once.
  EXPECT_EQ(counter->numCoinsText->text(), "11,940");
}

TEST_F(ReviveDialogTest, GivingUpEndsTheGameAndTheMusicPausesWhileTheOfferShows) {
  PlayPastSecondCheckPoint();
  ReviveDialog& offer = DieAndGetOffer();
  EXPECT_EQ(music->pauses, 1);
  EXPECT_FALSE(Shown(offer.buyCoinsWidget)) << "the coin counter shows half a second later";
  Run(0.5, kFrame);
  EXPECT_TRUE(Shown(offer.buyCoinsWidget));
  Press(offer.gameObject(), "GiveUpButton");
  EXPECT_EQ(gm->gameState, GameState::Dead);
  EXPECT_TRUE(offer.isClosing());
  Run(0.6, kFrame);
  EXPECT_EQ(gameScene->loseDialogs, 1);
  EXPECT_FALSE(player->isPlaying);
}

}  // namespace
}  // namespace game::testing
