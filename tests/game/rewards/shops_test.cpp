/*
 * Runs the booster, lives and coin shops and the two counters against a scripted store, and checks
 * balances, stock, open dialogs and the calls that reach the plug-in. MakeBridge installs a
 * VelzoGame over a chosen host; a test then opens a shop, presses a button and, for ads and
 * purchases, plays the plug-in's reply through Answer. Rewards and dialog changes take frames to
 * arrive, so each Run between an action and its check is part of the test. Balance, lives,
 * unlimited life and debug mode live outside the dialogs, so loops must restore or measure them
 * for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/level_scene.hpp"
#include "game/platform/online_price_table.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/buy_boosters_dialog.hpp"
#include "game/rewards/buy_coins_dialog.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/buy_lives_dialog.hpp"
#include "game/rewards/buy_lives_wigdet.hpp"
#include "game/rewards/coins_item.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "tests/game/platform/bridge_fixture.hpp"
#include "tests/game/rewards/rewards_fixture.hpp"

namespace game::testing {
namespace {

using engine::PluginValue;
using K = GamePlayerPrefsKeys;

// The shops with a bridge over the scripted plug-in (a store that answers when told), or over
// no plug-in at all.
class ShopsTest : protected PluginHosts, public RewardsTest {
 protected:
  ShopsTest() { MakeBridge(scripted); }

  void MakeBridge(engine::PluginHost& host) {
    if (bridge) {
      engine().Destroy(bridge->gameObject());
      Run(kFrame, kFrame);  // gone before the next one wakes (else that one gives way)
    }
    // The host is set before the bridge is instantiated, so the new bridge starts with it. Calls
    // recorded during its first frame are dropped below.
    engine().Module<engine::PlatformServices>()->plugin = &host;
    engine::Template t{"VelzoGame",
                       [](engine::GameObject& root) { root.AddComponent<VelzoGame>(); }};
    bridge = engine().Instantiate(t).GetComponent<VelzoGame>();
    engine().DontDestroyOnLoad(bridge->gameObject());
    Run(kFrame, kFrame);
    scripted.ClearCalls();
  }

  std::vector<engine::PluginCallRecord> CallsOf(std::string_view method) const {
    std::vector<engine::PluginCallRecord> out;
    for (auto& c : scripted.Calls())
      if (c.method == method) out.push_back(c);
    return out;
  }
  // An answer of the plug-in, delivered the frame after.
  void Answer(std::string method, std::vector<PluginValue> args) {
    scripted.Answer(std::move(method), std::move(args));
    scripted.Sync();
    Run(kFrame, kFrame);
  }
  // Counts every live text component with exactly this message, whichever object holds it. Objects
  // already on their way out are skipped, so an earlier message that is fading away by destruction
  // is not counted twice.
  int Toasts(std::string_view message) {
    int n = 0;
    for (engine::Component* c : engine().AllComponents()) {
      auto* text = dynamic_cast<engine::Text*>(c);
      if (text && c->Token()->alive && !c->gameObject().IsBeingDestroyed() &&
          text->text() == message)
        ++n;
    }
    return n;
  }
  // Gives the open dialogs in the order in which the scene holds them, the earlier one first.
  // "BuyCoinsDialog(Clone)" becomes "BuyCoinsDialog"; empty entries and dialogs being destroyed
  // are left out.
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    for (const auto& d : keyed->currentDialogs)
      if (d && !d->IsBeingDestroyed()) {
        std::string name = d->name();
        if (auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
        out.push_back(name);
      }
    return out;
  }
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
  // Writes the number straight to the store and then has the lives system catch up. A test that
  // wants unlimited lives must add them before this call, because the countdown is restarted only
  // when no unlimited-life key is stored.
  void SetLives(int lives) {
    GamePlayerPrefs::SetInt(K::LivesNumber, lives);
    if (!GamePlayerPrefs::HasKey(K::InfiniteLifeEnabled))
      gm->livesSystem->SetTimeToNextLife(GameConfig::timeToNextLife);
    gm->livesSystem->UpdateCountdownInfo();
    gm->livesSystem->AddLife(0);  // reports full lives to the listeners
  }

  // The null initializer runs before the constructor body, so the first MakeBridge finds no old
  // bridge to destroy.
  VelzoGame* bridge = nullptr;
};

// Booster shop ---------------------------------------------------------------------------------

TEST_F(ShopsTest, BoosterOffersCostHalfForMagnetsAndShoesAndHalfAgainForShields) {
  struct Case {
    BoosterType kind;
    int prices[3];
  };
  // The plain prices are 120, 320 and 480, as for health and bullet packs. Half of 120 gives 60
  // for magnets and shoes, and one and a half times 120 gives 180 for shields.
  for (const Case& c :
       {Case{BoosterType::Magnetic, {60, 160, 240}}, Case{BoosterType::RunShoes, {60, 160, 240}},
        Case{BoosterType::Shield, {180, 480, 720}}, Case{BoosterType::HealthPack, {120, 320, 480}},
        Case{BoosterType::BulletPack, {120, 320, 480}}}) {
    const std::string kind(engine::EnumName(c.kind));
    SCOPED_TRACE(kind);
    BuyBoostersDialog& shop = Open<BuyBoostersDialog>(
        BuyBoostersDialog::kPath, [&c](BuyBoostersDialog& d) { d.SetBooster(c.kind); });
    int offer = 0;
    for (engine::Transform* view : shop.boosterContent->transform().children()) {
      SCOPED_TRACE(offer + 1);
      EXPECT_EQ(BuyBoostersDialog::Price(c.kind, offer + 1), c.prices[offer]);
      EXPECT_EQ(TextOf(view->gameObject(), "Text"), "x" + std::to_string(c.prices[offer]));
      EXPECT_EQ(TextOf(view->gameObject(), "Amount"),
                "x" + std::to_string(std::vector<int>{3, 9, 18}[offer]));
      // The icons are named after the enum values, so exactly the one that matches the chosen kind
      // may be active.
      for (engine::Transform* icon : view->Find("Icons")->children())
        EXPECT_EQ(icon->gameObject().activeSelf(), icon->gameObject().name() == kind);
      ++offer;
    }
    // Without this count, a shop with no offers would skip the loop and pass.
    EXPECT_EQ(offer, 3);
    shop.OnCloseButtonPressed();
    Run(0.1, kFrame);
  }
}

TEST_F(ShopsTest, ABoosterOfferIsPaidOnceAndAShortBalanceOpensTheCoinShopOverIt) {
  // 200 coins lie between the first shield offer (180) and the second (480), so one balance serves
  // both the refusal and the purchase.
  GamePlayerPrefs::SetInt(K::CoinsNumber, 200);
  // The pause must last while the coin shop is open on top and end only when the booster shop
  // closes after the purchase.
  gm->isPauseGame = true;
  BuyBoostersDialog& shop = Open<BuyBoostersDialog>(
      BuyBoostersDialog::kPath, [](BuyBoostersDialog& d) { d.SetBooster(BoosterType::Shield); });
  Press(*Child(shop.gameObject(), "BoosterItem2"), "BuyBtn");  // 480 coins
  Run(2 * kFrame, kFrame);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"BuyBoostersDialog", "BuyCoinsDialog"}));
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(Stock("Shield"), 0);
  EXPECT_TRUE(gm->isPauseGame);
  Top<BuyCoinsDialog>()->OnCloseButtonPressed();
  Run(0.1, kFrame);

  Press(*Child(shop.gameObject(), "BoosterItem1"), "BuyBtn");  // 180 coins for 3
  Press(*Child(shop.gameObject(), "BoosterItem1"), "BuyBtn");  // the dialog is closing
  Run(0.1, kFrame);
  EXPECT_EQ(Coins(), 20);
  EXPECT_EQ(Stock("Shield"), 3);
  EXPECT_FALSE(gm->isPauseGame);
  EXPECT_EQ(OpenDialogs(), 0);
  const auto spent = CallsOf("SpendVirtualCurrency");
  // Two presses were made but one payment is reported: 200 - 180 leaves 20 coins and 3 shields.
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(spent[0].args,
            (std::vector<PluginValue>{std::string("Booster_Shield"), std::string("Diamond"), 180}));
}

// Lives shop -----------------------------------------------------------------------------------

TEST_F(ShopsTest, TheLivesShopShowsTheLivesTheWaitAndItsOffers) {
  SetLives(5);
  BuyLivesDialog& shop = Open<BuyLivesDialog>(BuyLivesDialog::kPath);
  EXPECT_EQ(shop.livesNumerText->text(), "5");
  EXPECT_EQ(shop.refillCostText->text(), "x60");
  EXPECT_EQ(shop.costAddLivesNumerText->text(), "+15");
  EXPECT_EQ(shop.adAddLivesNumerText->text(), "+2");
  EXPECT_EQ(shop.freeAdsButtonText->text(), "(0/5)");
  const std::string wait = shop.timeToNextLifeText->text();
  // A second may pass while the shop opens, so both readings are right.
  EXPECT_TRUE(wait == "New life time: 10:00" || wait == "New life time: 09:59") << wait;
  EXPECT_FALSE(Shown(shop.freeAdsButton)) << "no ad loaded";
  EXPECT_EQ(engine::RectTransform::Of(*shop.costButton).anchoredPosition(),
            (engine::Vec2{0, -120}));
  // The coin counter is not there when the shop opens; it appears within the next 0.6 seconds.
  EXPECT_FALSE(Shown(shop.buyCoinsWidget));
  Run(0.6, kFrame);
  EXPECT_TRUE(Shown(shop.buyCoinsWidget));
  shop.OnCloseButtonPressed();
  Run(0.1, kFrame);

  scripted.SetBool("IsRewardedVideoLoaded", true);
  BuyLivesDialog& withAd = Open<BuyLivesDialog>(BuyLivesDialog::kPath);
  EXPECT_TRUE(Shown(withAd.freeAdsButton));
}

TEST_F(ShopsTest, ARefillTakesCoinsOnlyWhenLivesAreMissingAndTheCoinsAreThere) {
  struct Case {
    const char* name;
    int lives;
    bool unlimited;
    int coins;
    int livesAfter;
    int coinsAfter;
    std::vector<std::string> open;  // the dialogs open afterwards
  };
  // A refill costs 60 coins and adds 15 lives, so 5 lives and 100 coins become 20 and 40, which is
  // above the full 15. The 59-coin case is one coin short of the price, and both cases without
  // enough coins end in the coin shop.
  const Case cases[] = {
      {"refilled", 5, false, 100, 20, 40, {}},
      {"full lives", 15, false, 100, 15, 100, {}},
      {"unlimited lives", 15, true, 100, 15, 100, {}},
      {"no coins", 5, false, 0, 5, 0, {"BuyCoinsDialog"}},
      {"59 coins", 0, false, 59, 0, 59, {"BuyCoinsDialog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GamePlayerPrefs::SetInt(K::CoinsNumber, c.coins);
    if (c.unlimited) gm->livesSystem->AddInfiniteLife(3600);
    SetLives(c.lives);
    scripted.ClearCalls();
    BuyLivesDialog& shop = Open<BuyLivesDialog>(BuyLivesDialog::kPath);
    Press(shop.gameObject(), "CostButton");
    Run(0.1, kFrame);
    EXPECT_EQ(Lives(), c.livesAfter);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Opened(), c.open);
    // Only the refilled case changes the balance, so the change of coins also tells whether an
    // event must be reported.
    const bool refilled = c.coinsAfter != c.coins;
    EXPECT_EQ(CallsOf("UMEvent").size(), refilled ? 1u : 0u);
    if (!c.open.empty()) {
      // The coin shop closes and the lives shop comes back.
      Top<BuyCoinsDialog>()->OnCloseButtonPressed();
      Run(0.1, kFrame);
      EXPECT_EQ(Opened(), std::vector<std::string>{"BuyLivesDialog"});
      Top<BuyLivesDialog>()->OnCloseButtonPressed();
      Run(0.1, kFrame);
    }
    // Unlimited life is stored outside the dialog and would carry over into the next case.
    GamePlayerPrefs::DeleteKey(K::InfiniteLifeEnabled);
  }
}

TEST_F(ShopsTest, TwoLivesForAnAdArePaidWhenTheAdEndsEvenAfterTheShopHasGone) {
  SetLives(3);
  scripted.SetBool("IsRewardedVideoLoaded", true);
  BuyLivesDialog& shop = Open<BuyLivesDialog>(BuyLivesDialog::kPath);
  Press(shop.gameObject(), "FreeAdsButton");
  EXPECT_EQ(CallsOf("ShowRewardedVideo").size(), 1u);
  // The shop is closed before the ad ends, so the reward cannot depend on the dialog still being
  // there: 3 lives and 2 more make 5.
  shop.OnCloseButtonPressed();
  Run(0.1, kFrame);
  Answer("onRewardedAdClosed", {true, std::string("Sim")});
  EXPECT_EQ(Lives(), 5);
  // Passing 0 adds nothing and gives the current count, one after a single ad.
  EXPECT_EQ(PlayerInfoManager::UpdateAddLivesByVideoNumber(0), 1);
  EXPECT_EQ(Toasts(BuyLivesDialog::kFreeLivesMessage), 1);

  // No ad: the toast, and the ads load again.
  scripted.SetBool("IsRewardedVideoLoaded", false);
  scripted.ClearCalls();
  BuyLivesDialog& again = Open<BuyLivesDialog>(BuyLivesDialog::kPath);
  // The handler is called directly because the shop hides this button while no ad is loaded.
  again.OnFreeAdsButtonPresses();
  EXPECT_EQ(Toasts(BuyLivesDialog::kAdNotReadyMessage), 1);
  EXPECT_EQ(CallsOf("LoadAllAds").size(), 1u);
  EXPECT_EQ(Lives(), 5);
}

// Coin shop ------------------------------------------------------------------------------------

TEST_F(ShopsTest, PacksShowTheStorePriceWhenKnownAndTheCatalogueDollarsOtherwise) {
  // Only the second pack gets a store price, before the shop opens. The other five must fall back
  // to their dollar prices.
  bridge->OnlinePrices->AddIfAbsent("com.tallowfen.quillmoor.coins.399", "3,99 €");
  BuyCoinsDialog& shop = Open<BuyCoinsDialog>(BuyCoinsDialog::kPath);
  const char* amounts[] = {"60", "300", "600", "1500", "4500", "12000"};
  const char* prices[] = {"$0.99", "3,99 €", "$6.99", "$14.99", "$29.99", "$69.99"};
  int pack = 0;
  for (engine::Transform* view : shop.coinsItemGroup->transform().children()) {
    SCOPED_TRACE(pack + 1);
    auto* item = view->gameObject().GetComponent<CoinsItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->amountText->text(), amounts[pack]);
    EXPECT_EQ(item->priceText->text(), prices[pack]);
    ++pack;
  }
  EXPECT_EQ(pack, 6);
  EXPECT_TRUE(Shown(shop.RemoveAdsTips));
  shop.OnCloseButtonPressed();
  Run(0.1, kFrame);

  scripted.SetBool("IsPayUser", true);
  BuyCoinsDialog& paid = Open<BuyCoinsDialog>(BuyCoinsDialog::kPath);
  EXPECT_FALSE(Shown(paid.RemoveAdsTips));
}

TEST_F(ShopsTest, ABoughtPackIsCreditedOnceHoweverOftenAndWhenEverTheStoreAnswers) {
  const std::string sku = "com.tallowfen.quillmoor.coins.699";
  for (const bool closeFirst : {false, true}) {
    SCOPED_TRACE(closeFirst ? "shop closed before the answer" : "shop open");
    // The balance is read anew in each round, since the first round leaves it 600 higher.
    const int coins = Coins();
    scripted.ClearCalls();
    BuyCoinsDialog& shop = Open<BuyCoinsDialog>(BuyCoinsDialog::kPath);
    shop.OnBuyCoinsPressed(3);
    Run(2 * kFrame, kFrame);
    const auto asked = CallsOf("BuyItem");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args, std::vector<PluginValue>{sku});
    EXPECT_EQ(Opened(), (std::vector<std::string>{"BuyCoinsDialog", "LoadingDialog"}));
    if (closeFirst) {
      // Two dialogs are open, so the first call closes the loading dialog and the second the shop
      // beneath it.
      keyed->CloseCurrentDialog();
      keyed->CloseCurrentDialog();
      Run(0.1, kFrame);
      EXPECT_EQ(OpenDialogs(), 0);
    }
    Answer("onBuyItemResponse", {true, sku});
    Answer("onBuyItemResponse", {true, sku});  // the store says it again
    Run(3 * kFrame, kFrame);
    EXPECT_EQ(Top<EarnItemDialog>() != nullptr, true) << "the pack is shown";
    // The answer shows the pack at once, but the coins arrive only during the next two seconds.
    // Checking both moments catches a credit that comes early or twice.
    EXPECT_EQ(Coins(), coins) << "credited as it lands";
    Run(2, kFrame);
    EXPECT_EQ(Coins(), coins + 600);
    Answer("onBuyItemResponse", {true, sku});
    Run(2, kFrame);
    EXPECT_EQ(Coins(), coins + 600) << "and only once";
    // The store has answered three times by now, twice before the credit and once after it, yet
    // one payment is reported.
    const auto paid = CallsOf("UMPay");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].args[1], PluginValue(600.0));
    // In the other round the shop was closed before the answer, so there is nothing left to close.
    if (!closeFirst) {
      EXPECT_EQ(Opened(), std::vector<std::string>{"BuyCoinsDialog"});
      Top<BuyCoinsDialog>()->OnCloseButtonPressed();
      Run(0.1, kFrame);
    }
  }
}

TEST_F(ShopsTest, AFailedPurchaseOrAnAnswerForAnotherPackGrantsNothing) {
  struct Case {
    bool ok;
    const char* sku;
  };
  // The first answer names the pack that was asked for but reports failure; the second reports
  // success for a different pack. Neither may pay.
  for (Case c : {Case{false, "com.tallowfen.quillmoor.coins.99"},
                 Case{true, "com.tallowfen.quillmoor.coins.7999"}}) {
    SCOPED_TRACE(c.sku);
    BuyCoinsDialog& shop = Open<BuyCoinsDialog>(BuyCoinsDialog::kPath);
    shop.OnBuyCoinsPressed(1);
    Run(2 * kFrame, kFrame);
    Answer("onBuyItemResponse", {c.ok, std::string(c.sku)});
    Run(3 * kFrame, kFrame);
    EXPECT_EQ(Toasts(c.sku), 1);
    EXPECT_EQ(Opened(), std::vector<std::string>{"BuyCoinsDialog"}) << "the waiting is over";
    // A bought pack lands within two seconds in the test above, so three seconds leave time for a
    // wrong credit to show.
    Run(3, kFrame);
    EXPECT_EQ(Coins(), 100);
    shop.OnCloseButtonPressed();
    Run(0.1, kFrame);
  }
}

TEST_F(ShopsTest, WithoutAStoreTheShopSaysSoAndNeverGivesAPack) {
  // Debug mode gives a pack without the store's answer only when there is a plug-in; with none,
  // both rounds must end with the message and the same 100 coins.
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug mode" : "normal");
    MakeBridge(none);
    GameManager::isDebugMode = debug;
    BuyCoinsDialog& shop = Open<BuyCoinsDialog>(BuyCoinsDialog::kPath);
    EXPECT_EQ(shop.coinsItemGroup->transform()
                  .children()[0]
                  ->gameObject()
                  .GetComponent<CoinsItem>()
                  ->priceText->text(),
              "$0.99");
    shop.OnBuyCoinsPressed(6);
    Run(2 * kFrame, kFrame);
    EXPECT_EQ(Toasts(BuyCoinsDialog::kNoStoreMessage), 1);
    Run(3, kFrame);
    EXPECT_EQ(Opened(), std::vector<std::string>{"BuyCoinsDialog"});
    EXPECT_EQ(Coins(), 100);
    shop.OnCloseButtonPressed();
    Run(0.1, kFrame);
  }
  // The flag is static and would otherwise reach the tests that follow.
  GameManager::isDebugMode = false;
}

TEST_F(ShopsTest, InDebugModeAPackComesWithoutTheStoreAndTheStoresAnswerAddsNothing) {
  GameManager::isDebugMode = true;
  const std::string sku = "com.tallowfen.quillmoor.coins.99";
  BuyCoinsDialog& shop = Open<BuyCoinsDialog>(BuyCoinsDialog::kPath);
  shop.OnBuyCoinsPressed(1);
  // No answer has been sent yet, so the pack must come by itself within this time.
  Run(1.6, kFrame);
  EXPECT_NE(Top<EarnItemDialog>(), nullptr);
  Answer("onBuyItemResponse", {true, sku});
  Run(2, kFrame);
  // The pack of 60 is added once to the starting 100. A second credit from the store's answer
  // would make 220.
  EXPECT_EQ(Coins(), 160);
  GameManager::isDebugMode = false;
}

// Counters -------------------------------------------------------------------------------------

TEST_F(ShopsTest, TheCoinCounterWritesThousandsAndFollowsTheBalance) {
  struct Case {
    long long value;
    const char* text;
  };
  // 999 and 1000 stand on either side of the first comma, 1234567 needs two of them, and a
  // negative value is written as 0.
  for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12000, "12,000"},
                 Case{1234567, "1,234,567"}, Case{-5, "0"}})
    EXPECT_EQ(BuyCoinsWidget::ThousandsText(c.value), c.text) << c.value;

  BuyCoinsWidget& widget = BuyCoinsWidget::Build(*canvas, {0, 0});
  GamePlayerPrefs::SetInt(K::CoinsNumber, 12000);
  Run(kFrame, kFrame);
  EXPECT_EQ(widget.numCoinsText->text(), "12,000");
  // BuyCoins must change the text within the call, as no frame runs before the check: 12,000 + 345
  // is 12,345. The balance above was written straight to the store and is picked up in the
  // widget's first frame.
  gm->coinsSystem->BuyCoins(345);
  EXPECT_EQ(widget.numCoinsText->text(), "12,345");
  widget.OnBuyButtonPressed();  // not the level map: nothing opens
  Run(2 * kFrame, kFrame);
  EXPECT_EQ(OpenDialogs(), 0);
}

TEST_F(ShopsTest, TheLivesCounterOpensItsShopOnlyOnTheLevelMapBelowFullLives) {
  engine::GameObject& map = engine().CreateGameObject("LevelScene");
  map.AddComponent<engine::Canvas>();
  auto& levelMap = map.AddComponent<LevelScene>();
  BuyLivesWigdet& widget = BuyLivesWigdet::Build(map, {0, 0});
  Run(2 * kFrame, kFrame);
  // Counts the dialogs held by this level map, which is a different scene from the one OpenDialogs
  // is used for elsewhere; empty entries and dialogs being destroyed don't count.
  const auto opened = [&] {
    int n = 0;
    for (const auto& d : levelMap.currentDialogs) n += d && !d->IsBeingDestroyed();
    return n;
  };

  struct Case {
    const char* name;
    int lives;
    bool unlimited;
    bool opens;
  };
  for (Case c : {Case{"full", 15, false, false}, Case{"five", 5, false, true},
                 Case{"none", 0, false, true}, Case{"unlimited", 15, true, false}}) {
    SCOPED_TRACE(c.name);
    // Unlimited life comes before SetLives, which then leaves the countdown alone.
    if (c.unlimited) gm->livesSystem->AddInfiniteLife(1800);
    SetLives(c.lives);
    Run(1, kFrame);
    EXPECT_EQ(widget.infiniteIcon->activeSelf(), c.unlimited);
    EXPECT_EQ(widget.numLivesText->gameObject().activeSelf(), !c.unlimited);
    if (!c.unlimited) {
      EXPECT_EQ(widget.numLivesText->text(), std::to_string(c.lives));
      EXPECT_EQ(widget.lifeImage->sprite,
                c.lives > 0 ? widget.enabledLifeSprite : widget.disabledLifeSprite);
      // The comparison works both ways: the full text must show at 15 lives and must not show
      // below that.
      EXPECT_EQ(widget.timeToNextLifeText->text() == BuyLivesWigdet::kFullText, c.lives >= 15);
    }
    widget.OnBuyButtonPressed();
    Run(2 * kFrame, kFrame);
    EXPECT_EQ(opened(), c.opens ? 1 : 0);
    // The shop is closed first, so the zero expected further down proves that the second press
    // opened nothing.
    if (opened()) levelMap.CloseCurrentDialog();
    levelMap.clickable = false;  // a map that takes no clicks opens nothing
    widget.OnBuyButtonPressed();
    Run(2 * kFrame, kFrame);
    EXPECT_EQ(opened(), 0);
    levelMap.clickable = true;
    Run(0.3, kFrame);
    GamePlayerPrefs::DeleteKey(K::InfiniteLifeEnabled);
  }
}

// Every shop closes by its button and by the back key --------------------------------------

TEST_F(ShopsTest, EveryShopClosesByItsCloseButtonAndByTheBackKey) {
  for (const char* path :
       {BuyCoinsDialog::kPath, BuyLivesDialog::kPath, BuyBoostersDialog::kPath}) {
    for (const bool byBackKey : {false, true}) {
      SCOPED_TRACE(std::string(path) + (byBackKey ? " back key" : " close button"));
      // Only the booster shop is opened over a paused game, and closing it must end the pause. The
      // other two start unpaused and must leave it so.
      gm->isPauseGame = std::string_view(path) == BuyBoostersDialog::kPath;
      BaseDialog& dialog = Open<BaseDialog>(path);
      Run(0.6, kFrame);
      if (byBackKey)
        PressBack();
      else
        Press(dialog.gameObject(), "CloseButton");
      Run(0.1, kFrame);
      EXPECT_EQ(OpenDialogs(), 0);
      EXPECT_FALSE(gm->isPauseGame);
    }
  }
}

}  // namespace
}  // namespace game::testing
