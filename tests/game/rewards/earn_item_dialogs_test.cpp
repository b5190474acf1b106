/*
 * Checks how earned rewards are shown and credited: a single reward whose icon is displayed, flies
 * off and is paid as it lands, and a dialog listing several rewards at once. Each test opens a
 * dialog through the fixture's scene, steps time in frames of 1/60 s and compares the stored
 * coins, stocks or infinite life flag before and after. Opening already runs two frames, so a
 * dialog is about 0.03 s old when the test gets it. The rule behind the single-reward tests is
 * that a reward is paid once, even if it is hurried, pressed twice or loses its scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/render/render_module.hpp"
#include "engine/ui/image.hpp"
#include "game/core/lives_system.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "game/rewards/earn_items_dialog.hpp"
#include "game/rewards/shared_image_library.hpp"
#include "tests/game/rewards/rewards_fixture.hpp"

namespace game::testing {
namespace {

using K = GamePlayerPrefsKeys;

class EarnItemDialogsTest : public RewardsTest {
 protected:
  // The reward is loaded in the opening callback, which has run by the time Open returns, so a
  // test receives a dialog that already knows its kind, amount and target.
  EarnItemDialog& OpenReward(BoosterType kind, int amount,
                             std::optional<engine::Vec3> target = std::nullopt) {
    return Open<EarnItemDialog>(
        EarnItemDialog::kPath,
        [kind, amount, target](EarnItemDialog& d) { d.LoadEarnItem(kind, amount, target); },
        EarnItemDialog::kBackdrop);
  }
  EarnItemsDialog& OpenRewards(const BoosterAmounts& items, bool autoClose) {
    return Open<EarnItemsDialog>(
        EarnItemsDialog::kPath,
        [items, autoClose](EarnItemsDialog& d) { d.LoadEarnItems(items, autoClose); },
        EarnItemsDialog::kBackdrop);
  }
  // Earned Lives show up as this flag rather than as a stock count. The fixture deletes the key
  // before each test, so a 1 here comes from the reward under test.
  bool InfiniteLives() const { return GamePlayerPrefs::GetInt(K::InfiniteLifeEnabled, 0) == 1; }
};

// The icon library ----------------------------------------------------------------------------

TEST_F(EarnItemDialogsTest, TheLibraryHasADistinctIconForEachRewardKindAndNoneForTheDoublers) {
  const SharedImageLibrary* library = gm->sharedImageLibrary.Get();
  ASSERT_NE(library, nullptr) << "the game manager's object carries the library";
  // Sprites are compared by address: insert reports false when an earlier kind already returned
  // the same sprite.
  std::set<const engine::Sprite*> seen;
  for (BoosterType kind :
       {BoosterType::Lives, BoosterType::Coin, BoosterType::Gold, BoosterType::Bullet,
        BoosterType::Magnetic, BoosterType::RunShoes, BoosterType::BulletPack,
        BoosterType::HealthPack, BoosterType::Shield, BoosterType::Health}) {
    SCOPED_TRACE(engine::EnumName(kind));
    const auto icon = library->GetBoosterIcon(kind);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(seen.insert(icon.get()).second) << "shares its icon with another kind";
  }
  for (BoosterType kind : {BoosterType::DoubleCoins, BoosterType::DoubleShield, BoosterType::None})
    EXPECT_EQ(library->GetBoosterIcon(kind), nullptr) << engine::EnumName(kind);

  struct Case {
    BoosterType kind;
    float scale;
  };
  // Bullet is drawn larger and Health smaller than the rest; Coin and Shield stand for the kinds
  // left at scale 1.
  for (Case c : {Case{BoosterType::Bullet, 1.1f}, Case{BoosterType::Health, 0.7f},
                 Case{BoosterType::Coin, 1}, Case{BoosterType::Shield, 1}})
    EXPECT_FLOAT_EQ(SharedImageLibrary::GetBoosterIconScale(c.kind), c.scale)
        << engine::EnumName(c.kind);
}

// One reward -----------------------------------------------------------------------------------

TEST_F(EarnItemDialogsTest, TheAmountReadsInHoursForLivesAndIsHiddenAtNothingForTheRest) {
  struct Case {
    BoosterType kind;
    int amount;
    const char* text;
  };
  // Lives amounts are seconds, so 1800 / 3600 reads as "x0.5h", and zero still gives "x0h". For
  // the other kinds zero or less gives an empty text.
  for (Case c : {Case{BoosterType::Lives, 1800, "x0.5h"}, Case{BoosterType::Lives, 3600, "x1h"},
                 Case{BoosterType::Lives, 86400, "x24h"}, Case{BoosterType::Lives, 0, "x0h"},
                 Case{BoosterType::Coin, 12000, "x12000"}, Case{BoosterType::Shield, 0, ""},
                 Case{BoosterType::Magnetic, -3, ""}}) {
    SCOPED_TRACE(std::string(engine::EnumName(c.kind)) + " " + std::to_string(c.amount));
    EXPECT_EQ(EarnItemDialog::AmountText(c.kind, c.amount), c.text);
  }
  EarnItemDialog& shown = OpenReward(BoosterType::Lives, 1800);
  EXPECT_EQ(shown.text->text(), "x0.5h");
  EXPECT_TRUE(shown.text->gameObject().activeSelf());
  EXPECT_EQ(shown.icon->sprite, gm->sharedImageLibrary->GetBoosterIcon(BoosterType::Lives));
  // Closing starts the 0.6 s flight, so the full second that follows is enough for this dialog to
  // be gone before the next one opens.
  shown.OnCloseButtonPressed();
  Run(1, kFrame);
  EarnItemDialog& nothing = OpenReward(BoosterType::Shield, 0);
  EXPECT_FALSE(nothing.text->gameObject().activeSelf());
}

TEST_F(EarnItemDialogsTest, EachKindIsCreditedOnceWhenItsIconLandsAfterASecondAndAFlight) {
  struct Case {
    BoosterType kind;
    int amount;
  };
  for (Case c : {Case{BoosterType::Coin, 300}, Case{BoosterType::Shield, 3},
                 Case{BoosterType::Bullet, 10}, Case{BoosterType::Lives, 1800}}) {
    SCOPED_TRACE(engine::EnumName(c.kind));
    // Read anew in each round, because the rewards of earlier rounds stay in the same stored
    // preferences.
    const int coins = Coins();
    const int stock = Stock(std::string(engine::EnumName(c.kind)));
    EarnItemDialog& dialog = OpenReward(c.kind, c.amount);
    // The dialog is destroyed during the test. The handle turns false then, while the plain
    // reference must not be touched any more.
    engine::Handle<EarnItemDialog> handle(&dialog);
    Run(1.5, kFrame);  // shown 1 s, half-way through its 0.6 s flight
    ASSERT_TRUE(handle);
    EXPECT_FALSE(dialog.credited());
    EXPECT_EQ(Coins(), coins);
    // With the two opening frames this makes about 1.73 s, past the 1.6 s at which the icon lands.
    Run(0.2, kFrame);
    EXPECT_FALSE(handle) << "the dialog closes as the reward lands";
    switch (c.kind) {
      case BoosterType::Coin:
        EXPECT_EQ(Coins(), coins + c.amount);
        break;
      case BoosterType::Lives:
        // Lives comes up once in the table, so no earlier round can have set the flag.
        EXPECT_TRUE(InfiniteLives());
        break;
      default:
        EXPECT_EQ(Stock(std::string(engine::EnumName(c.kind))), stock + c.amount);
    }
    // Time enough for a second payment to show up if the timer or the flight were to run again.
    Run(2, kFrame);
    if (c.kind == BoosterType::Coin) {
      EXPECT_EQ(Coins(), coins + c.amount) << "and only once";
    }
  }
}

TEST_F(EarnItemDialogsTest, CloseDuringTheFirstSecondFliesAtOnceAndCreditsOnce) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    const int coins = Coins();
    EarnItemDialog& dialog = OpenReward(BoosterType::Coin, 60);
    engine::Handle<EarnItemDialog> handle(&dialog);
    // Still inside the first second, so the flight that follows can only come from the press.
    Run(0.3, kFrame);
    if (byBackKey) {
      PressBack();
      PressBack();  // pressed twice: still one flight
    } else {
      Press(dialog.gameObject(), "CloseButton");
      Press(dialog.gameObject(), "CloseButton");
    }
    EXPECT_TRUE(dialog.isClosed);
    Run(kFrame, kFrame);
    EXPECT_EQ(dialog.shine, nullptr) << "the light goes as the icon flies";
    // Without the press the icon would land at 1.6 s. Here the dialog is gone after about 1 s,
    // which shows that closing skips the rest of the wait.
    Run(0.65, kFrame);
    EXPECT_FALSE(handle) << "landed 0.6 s after the press, well before the timer";
    EXPECT_EQ(Coins(), coins + 60);
    Run(1.5, kFrame);  // the timer's routine went with the dialog
    EXPECT_EQ(Coins(), coins + 60);
    EXPECT_EQ(OpenDialogs(), 0);
  }
}

TEST_F(EarnItemDialogsTest, TheIconFliesToTheCoinCounterOrToTheGivenPoint) {
  engine::GameObject& counter = engine().CreateGameObject("BuyCoinsWidget", &canvas->transform());
  counter.AddComponent<BuyCoinsWidget>();
  counter.transform().SetPosition({1100, 650, 0});
  for (std::optional<engine::Vec3> target :
       {std::optional<engine::Vec3>{}, std::optional<engine::Vec3>{engine::Vec3{200, 100, 0}}}) {
    SCOPED_TRACE(target ? "to the point" : "to the counter");
    EarnItemDialog& dialog = OpenReward(BoosterType::Coin, 5, target);
    const engine::Vec3 from = dialog.icon->transform().position();
    // Without a target the icon heads for a point offset by (-10, +10) from the counter: (1100,
    // 650) becomes (1090, 660).
    const engine::Vec3 to = target.value_or(engine::Vec3{1090, 660, 0});
    dialog.OnCloseButtonPressed();
    Run(0.55, kFrame);  // nearly there
    const engine::Vec3 at = dialog.icon->transform().position();
    // At 0.55 s of the 0.6 s flight less than 30% of the distance may be left. The loose limit
    // checks the direction without fixing the exact curve of the movement.
    EXPECT_LT(engine::Vec3::Distance(at, to), engine::Vec3::Distance(from, to) * 0.3f);
    // Brings the flight to 0.75 s, so the icon has landed before the next round opens its dialog.
    Run(0.2, kFrame);
  }
}

TEST_F(EarnItemDialogsTest, ARewardWhoseDialogGoesEarlyOrCannotShowIsStillPaidOnce) {
  // The scene closes while the reward shows.
  OpenReward(BoosterType::Coin, 300);
  // Takes the scene and the canvas below it away before the reward's first second is over. The 300
  // coins must still arrive on top of the fixture's 100.
  engine().Destroy(keyed->gameObject());
  Run(3, kFrame);
  EXPECT_EQ(Coins(), 400);

  // No scene to show it in: paid at once.
  EarnItemDialog::Give(engine(), BoosterType::Coin, 50);
  // Checked before any frame has run: 400 + 50 is there as soon as Give returns.
  EXPECT_EQ(Coins(), 450);
  Run(3, kFrame);
  EXPECT_EQ(Coins(), 450);
}

TEST_F(EarnItemDialogsTest, GiveShowsTheRewardOnTheSceneAndPaysItOnceAsItLands) {
  EarnItemDialog::Give(engine(), BoosterType::HealthPack, 2);
  // Give only asks for the dialog, which needs a frame or so to appear; until the icon lands the
  // stock stays at 0.
  Run(2 * kFrame, kFrame);
  EarnItemDialog* dialog = Top<EarnItemDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->earnBoosterAmount, 2);
  EXPECT_EQ(Stock("HealthPack"), 0);
  Run(2, kFrame);
  EXPECT_EQ(Stock("HealthPack"), 2);
  EXPECT_EQ(OpenDialogs(), 0);

  // Asked for, and the scene closes before the dialog is made.
  EarnItemDialog::Give(engine(), BoosterType::HealthPack, 3);
  // No frame runs between the request and this, so no dialog exists yet to pay the reward. The 3
  // packs must still be added to the 2 from before.
  engine().Destroy(keyed->gameObject());
  Run(1, kFrame);
  EXPECT_EQ(Stock("HealthPack"), 5);
}

// Several rewards -----------------------------------------------------------------------------

TEST_F(EarnItemDialogsTest, TheStartRewardsShowTheirFixedEntriesAndARowOfTheRest) {
  EarnItemsDialog& dialog = OpenRewards(gm->gameConfig->StartGameRewards, false);
  EXPECT_TRUE(dialog.DoubleCoinsItem->activeSelf());
  EXPECT_TRUE(dialog.DoubleShieldTimeItem->activeSelf());
  EXPECT_FALSE(dialog.InfiniteLifeItemItem->activeSelf());
  // Rewards with a fixed entry of their own stay out of the created row, which holds just the
  // remaining kinds.
  ASSERT_EQ(dialog.createdItems.size(), 2u) << "Health and Bullet";
  EXPECT_EQ(TextOf(*dialog.createdItems[0], "Amount"), "+1");
  EXPECT_EQ(TextOf(*dialog.createdItems[1], "Amount"), "+10");
  auto* gift = Child(*dialog.createdItems[1], "Gift")->GetComponent<engine::Image>();
  EXPECT_EQ(gift->sprite, gm->sharedImageLibrary->GetBoosterIcon(BoosterType::Bullet));
  // The icon in the row takes the kind's own scale, 1.1 for Bullet.
  EXPECT_FLOAT_EQ(gift->transform().localScale().x, 1.1f);
  EXPECT_EQ(Coins(), 100) << "showing them credits nothing";

  EarnItemsDialog& more =
      OpenRewards({{BoosterType::Lives, 1800}, {BoosterType::Magnetic, 3}}, false);
  EXPECT_TRUE(more.InfiniteLifeItemItem->activeSelf());
  EXPECT_EQ(TextOf(*more.InfiniteLifeItemItem, "Amount"), "x0.5h");
  // Two rewards but one created item: Lives went to its fixed entry, written in hours. Magnetic
  // reads "x3", while Health and Bullet above have a plus sign.
  ASSERT_EQ(more.createdItems.size(), 1u);
  EXPECT_EQ(TextOf(*more.createdItems[0], "Amount"), "x3");
}

TEST_F(EarnItemDialogsTest, SeveralRewardsCloseByThemselvesOrByTheirButtonOrTheBackKey) {
  OpenRewards({{BoosterType::Coin, 5}}, true);
  // Just short of the 1.5 s timer even with the opening frames; the next step ends at about 1.83
  // s, past the 1.7 s needed in full.
  Run(1.4, kFrame);
  EXPECT_EQ(OpenDialogs(), 1);
  Run(0.4, kFrame);
  EXPECT_EQ(OpenDialogs(), 0) << "1.5 s, then 0.2 s for the entries";

  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    EarnItemsDialog& dialog = OpenRewards({{BoosterType::Coin, 5}}, false);
    Run(3, kFrame);
    EXPECT_EQ(OpenDialogs(), 1) << "stays without autoClose";
    if (byBackKey)
      PressBack();
    else
      Press(dialog.gameObject(), "CloseButton");
    // Covers the 0.2 s in which the entries leave before the dialog is gone.
    Run(0.25, kFrame);
    EXPECT_EQ(OpenDialogs(), 0);
  }
}

TEST_F(EarnItemDialogsTest, TheTopDecorationsShowOnlyOnScreensWideEnough) {
  auto& render = engine().ModuleOrCreate<engine::RenderModule>();
  struct Case {
    int width, height;
    bool shown;
  };
  // Widths divided by heights are 1.6, 2 and about 1.78. The two screens 1280 wide give different
  // answers, so the width alone does not decide.
  for (Case c : {Case{1280, 800, false}, Case{1440, 720, true}, Case{1280, 720, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Set before the dialog opens, and a fresh dialog is opened for each size, so nothing here
    // relies on an open dialog following a resize.
    render.SetScreenSize(c.width, c.height);
    EarnItemsDialog& dialog = OpenRewards({}, false);
    EXPECT_EQ(dialog.LeftTopLineBg->activeSelf(), c.shown);
    EXPECT_EQ(dialog.RightTopLineBg->activeSelf(), c.shown);
    dialog.OnCloseButtonPressed();
    Run(0.3, kFrame);
  }
}

}  // namespace
}  // namespace game::testing
