/*
 * Drives the challenge dialog the way a player does: it is opened on the level map, its buttons
 * are pressed by name and the engine runs on for some frames. The outcome is then read from the
 * dialog's texts, the saved coins and day count, the scripted plug-in's calls and the list of open
 * dialogs. Saves are written before the dialog opens, because its buttons must already show them.
 * A press on a stage can end in a free play, a paid play, the coin shop or a toast about a missing
 * level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/rewards/daily_challenge_dialog.hpp"
#include "game/rewards/shared_image_library.hpp"
#include "tests/game/rewards/daily_rewards_fixture.hpp"

namespace game::testing {
namespace {

using engine::PluginValue;
using K = GamePlayerPrefsKeys;

// Tuesday 22 December 2026: the day's stages are Levels/Challenge/2_1 to 2_3. Stage 1 and 2
// are there (small levels in code), stage 3 is not.
class DailyChallengeTest : public DailyRewardsTest {
 protected:
  // The levels only have to exist as templates, so their builders are empty. The builder of the
  // Game scene counts its calls, which tells how often a play really left for its level.
  DailyChallengeTest() {
    for (const char* level : {"Levels/Challenge/2_1", "Levels/Challenge/2_2"})
      engine().templates().Register(level, {"Level", [](engine::GameObject&) {}});
    engine().scenes().Register("Game", 2, [this](engine::Engine&) { ++gameSceneLoads; });
  }
  DailyChallengeDialog& OpenChallenge() {
    return Open<DailyChallengeDialog>(DailyChallengeDialog::kPath);
  }
  // Writes the count as the saves keep it: the day's text, a colon and the number, together with
  // the time of the last free play. The day is taken from the game's own clock in local time, so
  // that the count belongs to today.
  static void SetFreePlaysToday(int n) {
    GamePlayerPrefs::SetString(
        K::DailyChallengeNumber,
        StoredDate::DayText(engine::ToLocal(PlayerInfoManager::Now())) + ":" + std::to_string(n));
    GamePlayerPrefs::SetDate(K::LastFreeDailyChallengeTime, PlayerInfoManager::Now());
  }
  int gameSceneLoads = 0;
};

TEST_F(DailyChallengeTest, ThreeFreePlaysADayAreCountedOnTheButtonsAndLaterOnesCost50Coins) {
  struct Case {
    int played;
    bool free;
    const char* text;
    const char* counter;
  };
  // With 0, 1 and 2 played the next play is free; 3 is the first paid case. There the counter is
  // hidden and its text is not compared, hence the null. The spaces before x50 are part of the
  // expected text.
  for (const Case c : {Case{0, true, "Free", "(0/3)"}, Case{1, true, "Free", "(1/3)"},
                       Case{2, true, "Free", "(2/3)"}, Case{3, false, "    x50", nullptr}}) {
    SCOPED_TRACE(c.played);
    SetFreePlaysToday(c.played);
    DailyChallengeDialog& dialog = OpenChallenge();
    for (int i = 0; i < DailyChallengeDialog::kStages; ++i) {
      EXPECT_EQ(dialog.PlayButtonTexts[i]->text(), c.text);
      EXPECT_EQ(dialog.PlayButtonIcons[i]->activeSelf(), !c.free) << "the coin icon";
      EXPECT_EQ(dialog.FreeNumberText[i]->gameObject().activeSelf(), c.free);
      if (c.counter) {
        EXPECT_EQ(dialog.FreeNumberText[i]->text(), c.counter);
      }
    }
    dialog.Close();
    Run(3 * kFrame, kFrame);
  }
}

TEST_F(DailyChallengeTest, EachStageShowsWhatAWinPaysWithFewerAndWithThreeStars) {
  // The game's one library of reward pictures, with a picture of its own for first aid.
  auto firstAid = std::make_shared<engine::Sprite>();
  firstAid->rect = {0, 0, 200, 160};
  // Set before the dialog opens, so that the rows can take this picture.
  gm->sharedImageLibrary->HealthPackSprite = firstAid;
  DailyChallengeDialog& dialog = OpenChallenge();
  auto amounts = [](const engine::Handle<engine::GameObject>& row) {
    std::vector<std::string> out;
    for (engine::Transform* entry : row->transform().children())
      out.push_back(entry->Find("Amount")->gameObject().GetComponent<engine::Text>()->text());
    return out;
  };
  using V = std::vector<std::string>;
  // Stage 1 pays 1, 1 and half an hour for fewer stars. The other rows multiply that by the stage,
  // and by two again for three stars: stage 2 with three stars gives 1 x 2 x 2 = 4 and 0.5h x 2 x
  // 2 = 2h.
  EXPECT_EQ(amounts(dialog.DailyChallengeRewardItems11), (V{"x1", "x1", "x0.5h"}));
  EXPECT_EQ(amounts(dialog.DailyChallengeRewardItems12), (V{"x2", "x2", "x1h"}));
  EXPECT_EQ(amounts(dialog.DailyChallengeRewardItems22), (V{"x4", "x4", "x2h"}));
  EXPECT_EQ(amounts(dialog.DailyChallengeRewardItems31), (V{"x3", "x3", "x1.5h"}));
  EXPECT_EQ(amounts(dialog.DailyChallengeRewardItems32), (V{"x6", "x6", "x3h"}));
  engine::Transform* first = dialog.DailyChallengeRewardItems11->transform().GetChild(0);
  EXPECT_FLOAT_EQ(first->Find("Icon")->localScale().x, DailyChallengeDialog::kRewardIconScale);
  auto* icon = first->Find("Icon")->gameObject().GetComponent<engine::Image>();
  EXPECT_EQ(icon->sprite, firstAid) << "the library's picture";
  EXPECT_EQ(engine::RectTransform::Of(icon->gameObject()).sizeDelta, (engine::Vec2{200, 160}))
      << "at its native size";
}

TEST_F(DailyChallengeTest, AFreePlayIsRecordedAndLeavesForTheStagesLevel) {
  DailyChallengeDialog& dialog = OpenChallenge();
  Press(dialog.gameObject(), "PlayButton2");
  Press(dialog.gameObject(), "PlayButton2");  // a second press on the way out is nothing
  // No frame has run since the two presses, so the stage and the count are set by the press
  // itself.
  EXPECT_EQ(GameManager::dailyChallengeStage, 2);
  EXPECT_EQ(PlayerInfoManager::TodayCount(K::DailyChallengeNumber), 1);
  EXPECT_TRUE(Reported({"DailyChallengeLevelStart", "Free_2"}));
  EXPECT_TRUE(CallsOf("SpendVirtualCurrency").empty());
  Run(1.5, kFrame);
  EXPECT_EQ(gameSceneLoads, 1);
  EXPECT_EQ(gm->LevelPath(), "Levels/Challenge/2_2");
}

TEST_F(DailyChallengeTest, APaidPlaySpends50CoinsAndShortOfThemTheCoinShopOpensInstead) {
  SetFreePlaysToday(3);
  // One coin short of the price, with the free plays used up.
  GamePlayerPrefs::SetInt(K::CoinsNumber, 49);
  DailyChallengeDialog& shortOfCoins = OpenChallenge();
  Press(shortOfCoins.gameObject(), "PlayButton1");
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(Opened(), std::vector<std::string>{"BuyCoinsDialog(Clone)"});
  EXPECT_EQ(Coins(), 49);
  EXPECT_EQ(GameManager::dailyChallengeStage, -1);
  GamePlayerPrefs::SetInt(K::CoinsNumber, 120);  // bought in the shop
  Top<BaseDialog>()->Close();
  Run(3 * kFrame, kFrame);
  // Looked up afresh, because the challenge had left the list of open dialogs while the shop was
  // up.
  auto* back = Top<DailyChallengeDialog>();
  ASSERT_NE(back, nullptr) << "the challenge comes back after the shop";
  // Cleared so that the single spend counted below can only come from the next press.
  scripted.ClearCalls();
  Press(back->gameObject(), "PlayButton1");
  EXPECT_EQ(Coins(), 70);
  ASSERT_EQ(CallsOf("SpendVirtualCurrency").size(), 1u);
  EXPECT_EQ(CallsOf("SpendVirtualCurrency")[0].args,
            (std::vector<PluginValue>{"DailyChallenge_1", "Diamond", 50}));
  EXPECT_TRUE(Reported({"DailyChallengeLevelStart", "Diamond_1"}));
  EXPECT_EQ(GameManager::dailyChallengeStage, 1);
  // A paid play leaves the count of free plays where it was.
  EXPECT_EQ(PlayerInfoManager::TodayCount(K::DailyChallengeNumber), 3);
}

TEST_F(DailyChallengeTest, AMissingStageLevelSaysSoAndSpendsNothing) {
  // Covers the free and the paid way. 500 coins would pay for ten plays, so only the missing level
  // can stop the press.
  for (const int freePlays : {0, 3}) {
    SCOPED_TRACE(freePlays);
    SetFreePlaysToday(freePlays);
    GamePlayerPrefs::SetInt(K::CoinsNumber, 500);
    scripted.ClearCalls();
    DailyChallengeDialog& dialog = OpenChallenge();
    Press(dialog.gameObject(), "PlayButton3");
    EXPECT_EQ(Toasts("This level does not exist:Levels/Challenge/2_3"), 1);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(PlayerInfoManager::TodayCount(K::DailyChallengeNumber), freePlays);
    EXPECT_FALSE(Reported({"DailyChallengeLevelStart", "Free_3"}));
    EXPECT_TRUE(CallsOf("SpendVirtualCurrency").empty());
    EXPECT_EQ(GameManager::dailyChallengeStage, -1);
    EXPECT_EQ(Top<DailyChallengeDialog>(), &dialog) << "the dialog stays";
    dialog.Close();
    // The toast has to be gone by the next round, which again expects exactly one text with this
    // message.
    Run(2.5, kFrame);
  }
}

TEST_F(DailyChallengeTest, EveryDailyDialogClosesByItsButtonAndByTheBackKey) {
  for (const char* path : {DailyChallengeDialog::kPath, "Prefabs/Dialogs/LuckyWheelDialog",
                           "Prefabs/Dialogs/DailyCheckInDialog"}) {
    SCOPED_TRACE(path);
    BaseDialog& byButton = Open<BaseDialog>(path);
    Press(byButton.gameObject(), "CloseButton");
    Run(3 * kFrame, kFrame);
    EXPECT_TRUE(Opened().empty());
    Open<BaseDialog>(path);
    PressKey(SDL_SCANCODE_ESCAPE);
    Run(3 * kFrame, kFrame);
    EXPECT_TRUE(Opened().empty());
  }
}

}  // namespace
}  // namespace game::testing
