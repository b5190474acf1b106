/*
 * Checks a level button on the world map: what it shows for the reached level, the stored stars
 * and the selected world, and what a press on it does. Each test stores its progress first and
 * then makes the button, which takes its look from those values. The press tests go on to the
 * outcomes: the level starts, the lives shop opens, a toast appears, or nothing happens. Which one
 * comes depends on the lock, the lives left and whether a template is registered for the level.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.hpp"
#include "engine/ui/text.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "tests/game/screens/screens_fixture.hpp"

namespace game::testing {
namespace {

class LevelButtonTest : public ScreensTest {
 protected:
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
  static int StarsShown(const LevelButton& b) {
    // Counts the stars without telling which ones are lit, so the star test also looks at single
    // stars.
    return Shown(b.star1) + Shown(b.star2) + Shown(b.star3);
  }
  // The texts of every toast on screen.
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (auto* t : engine().FindObjectsOfType<engine::Text>())
      if (!t->text().empty() && t->gameObject().name() != "Number") out.push_back(t->text());
    return out;
  }
};

TEST_F(LevelButtonTest, LockAndCurrentMarkFollowTheReachedLevelOfTheSelectedWorld) {
  gm->selectedWorld = 2;
  SetReached(1, 9);
  SetReached(2, 5);
  struct Case {
    int number;
    bool locked, current;
  };
  // World 2 is reached up to 5, so 4 is open, 5 is current and 6 is locked. World 1's 9 is there
  // to catch a lookup in the wrong world, which would leave 6 open.
  for (const Case& c : {Case{4, false, false}, Case{5, false, true}, Case{6, true, false}}) {
    LevelButton& b = MakeButton(c.number);
    SCOPED_TRACE(c.number);
    EXPECT_EQ(b.locked(), c.locked);
    EXPECT_EQ(b.levelButtonImage->sprite, c.locked ? lockedSprite : open);
    EXPECT_EQ(Shown(b.currentLevelBorder), c.current);
    EXPECT_EQ(Shown(b.currentLevelBg), c.current);
    // A locked level still shows its number (dimmed) beside a small padlock.
    EXPECT_TRUE(b.levelNumberText->gameObject().activeSelf());
    EXPECT_EQ(b.levelNumberText->text(), std::to_string(c.number));
    EXPECT_EQ(b.levelNumberText->color.a < 1, c.locked);
    EXPECT_EQ(Shown(b.lockBadge), c.locked);
  }
}

TEST_F(LevelButtonTest, ANewWorldShowsLevelOneAsCurrentEvenWithAStoredZero) {
  // A stored 0 has to count as 1: level 1 is open and current, level 2 is locked.
  SetReached(1, 0);
  LevelButton& first = MakeButton(1);
  LevelButton& second = MakeButton(2);
  EXPECT_FALSE(first.locked());
  EXPECT_TRUE(Shown(first.currentLevelBorder));
  EXPECT_TRUE(second.locked());
}

TEST_F(LevelButtonTest, BossBadgesOnEveryTenthLevelLitOnlyWhenReached) {
  SetReached(1, 20);
  // With 20 reached, the badges of 10 and 20 are lit and that of 30 is shown unlit; the neighbours
  // 9, 11, 19, 21 and 29 have none.
  for (int n : {9, 10, 11, 19, 20, 21, 29, 30}) {
    LevelButton& b = MakeButton(n);
    SCOPED_TRACE(n);
    const bool boss = n % 10 == 0;
    EXPECT_EQ(Shown(b.bossLevelBg), boss);
    if (boss) {
      EXPECT_EQ(b.bossLevelBg->GetComponent<SpriteSwapper>()->IsShowingEnabled(), n <= 20);
    }
  }
}

TEST_F(LevelButtonTest, StarsShowTheStoredCountAndNoneForValuesOutOfRange) {
  SetReached(1, 30);
  // A 4 or a -1 shows no star at all; 4 is not cut down to 3.
  for (auto [stored, shown] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}}) {
    GamePlayerPrefs::SetInt("level_stars_1_7", stored);
    LevelButton& b = MakeButton(7);
    SCOPED_TRACE(stored);
    EXPECT_EQ(StarsShown(b), shown);
    if (shown == 1) {
      EXPECT_TRUE(Shown(b.star1));
    }
    if (shown == 2) {
      EXPECT_FALSE(Shown(b.star3));
    }
  }
}

TEST_F(LevelButtonTest, RenumberingForAnotherWorldRefreshesLocksAndMarks) {
  SetReached(1, 12);
  LevelButton& b = MakeButton(10);
  EXPECT_FALSE(b.locked());
  gm->selectedWorld = 3;  // not reached yet: only level 1 is open
  // The number is the same as before and only the world has changed, so the call must read the
  // progress again even for an unchanged number.
  b.SetLevelButton(10);
  EXPECT_TRUE(b.locked());
  EXPECT_FALSE(Shown(b.currentLevelBorder));
  EXPECT_FALSE(b.bossLevelBg->GetComponent<SpriteSwapper>()->IsShowingEnabled());
}

TEST_F(LevelButtonTest, TappingAnOpenLevelStartsItThroughItsTransition) {
  engine().scenes().Register("Game", 2, [](engine::Engine&) {});
  // A level exists for the button when its template is registered; the test of the missing level
  // leaves this out and gets the toast.
  engine().templates().Register("Levels/World1/1_3", {"1_3", [](engine::GameObject&) {}});
  SetReached(1, 5);
  // Set beforehand so that the check below proves that starting a level clears it.
  gm->rewardBooster = true;
  MakeButton(3);
  Click({0, 0});
  EXPECT_EQ(gm->selectedLevel, 3);
  EXPECT_FALSE(gm->rewardBooster);
  RunFor(1.5);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Game");
}

TEST_F(LevelButtonTest, TappingALockedLevelDoesNothing) {
  // The level exists and no lives are left, so a press that got past the lock would start the
  // level or open the shop.
  engine().templates().Register("Levels/World1/1_6", {"1_6", [](engine::GameObject&) {}});
  SetReached(1, 5);
  Step();  // the lives system has started
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::LivesNumber, 0);
  MakeButton(6);
  Click({0, 0});
  RunFor(0.5);
  EXPECT_EQ(gm->selectedLevel, 1);
  EXPECT_TRUE(levelScene->currentDialogs.empty());
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(LevelButtonTest, WithoutLivesAnOpenLevelOpensTheLivesShop) {
  // The level exists and 2 is within the reached 5, so the missing lives are all that stops it.
  engine().templates().Register("Levels/World1/1_2", {"1_2", [](engine::GameObject&) {}});
  SetReached(1, 5);
  Step();  // the lives system has started
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::LivesNumber, 0);
  MakeButton(2);
  Click({0, 0});
  RunFor(0.5);
  EXPECT_EQ(gm->selectedLevel, 1);
  ASSERT_EQ(levelScene->currentDialogs.size(), 1u);
  EXPECT_NE(levelScene->currentDialogs[0]->GetComponent<BaseDialog>(), nullptr);
}

TEST_F(LevelButtonTest, AMissingLevelFileGivesTheToastAndStaysOnTheMap) {
  gm->selectedWorld = 2;
  // Level 15 is open, being the reached one, so the press gets as far as looking for the level,
  // and 2_15 has no template here.
  SetReached(2, 15);
  MakeButton(15);
  Click({0, 0});
  EXPECT_EQ(gm->selectedLevel, 1);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"This level does not exist:2_15"});
  // The toast has to go away by itself within this time.
  RunFor(2.2);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(LevelButtonTest, WithoutTheLevelSceneObjectAPressDoesNothing) {
  engine::GameObject& canvas = MakeCanvas("OtherCanvas");
  engine::GameObject* o = engine().Instantiate(kButtonTemplate, &canvas.transform());
  o->GetComponent<LevelButton>()->SetLevelButton(1);
  // The press is called directly, so the result does not depend on a tap finding the button on
  // this other canvas.
  o->GetComponent<LevelButton>()->OnButtonPressed();
  Step();
  EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace game::testing
