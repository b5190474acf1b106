/*
 * Starts the manager's object under test and checks what it leaves in the key-value store, in the
 * GameManager statics and in the config tables. Most tests build the object, run a frame so its
 * components start, move the clock, then compare stored entries with exact values. The store
 * carries over when MakeEngine replaces the engine, which is how a restart is played. The last
 * test leaves the fixture and wires an engine, a store and a config file by hand, because there
 * the order of binding and teardown is what matters.
 */
#include "game/core/game_config.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/content/game_manager_object.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/lives_system.hpp"
#include "game/flow/game_manager.hpp"
#include "tests/game/core/core_fixture.hpp"

namespace game {
namespace {

using K = GamePlayerPrefsKeys;

class GameManagerStartTest : public testing::CoreTest {
 protected:
  // Every stored entry as "key=value" text, for whole-store comparisons.
  std::map<std::string, std::string> Stored() {
    // A std::map sorts by key, so the comparison does not depend on the order in which Dump lists
    // the entries.
    std::map<std::string, std::string> out;
    for (const auto& e : store().Dump())
      out[e.key] = std::visit(
          [](const auto& v) {
            // The branch must be constexpr: std::to_string takes no std::string, so a plain if
            // would not compile. Both branches return std::string, as std::visit needs one result
            // type.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
              return v;
            else
              return std::to_string(v);
          },
          e.value);
    return out;
  }
  // Looked up by name at each call, since a pointer kept across MakeEngine would belong to the
  // engine before it.
  engine::GameObject* ManagerObject() { return engine().Find("GameManager"); }
};

// Comparing the whole store also catches entries nobody expected. Five of the eight are defaults;
// the other three belong to the gift of unlimited lives.
TEST_F(GameManagerStartTest, AFirstStartWritesTheFiveDefaultsAndTheGiftOnce) {
  BuildGameManagerObject(engine());
  // Taken before the first frame, because the gift's 900 s count from the start and Run moves the
  // clock on.
  const auto giftEnd = DateText(Now() + std::chrono::seconds(900));
  Frame();
  Run(1.0);
  // Unlimited lives tick down from 900 s, rewriting their end each second: the same moment.
  EXPECT_EQ(Stored(), (std::map<std::string, std::string>{
                          {K::LivesNumber, "15"},
                          {K::CoinsNumber, "0"},
                          {K::SoundEnabled, "1"},
                          {K::MusicEnabled, "1"},
                          {K::JoystickMode, "1"},
                          {K::NewUserRewardInfinitedLife, "1"},
                          {K::InfiniteLifeEnabled, "1"},
                          {K::NextRewardLifeTime, giftEnd},
                      }));
  auto* lives = ManagerObject()->GetComponent<LivesSystem>();
  EXPECT_TRUE(lives->isRunningCountdown);
  EXPECT_EQ(lives->timeSpan, std::chrono::seconds(899));
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_EQ(GameManager::Instance->gameConfig.Get(), ManagerObject()->GetComponent<GameConfig>());
  EXPECT_EQ(GameManager::Instance->gameState, GameState::Home);

  // The game closed and started again ten minutes later: nothing new is written, the gift
  // is not given again, the period goes on.
  MakeEngine();
  // Of the 900 s, 1 s ran before the restart and 600 s pass here, which leaves 299. The stored end
  // is a fixed moment, so time away needs no rewrite and the store can stay identical.
  Advance(600);
  const auto before = Stored();
  BuildGameManagerObject(engine());
  Frame();
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(SecondsUntilStored(K::NextRewardLifeTime), 299);
}

TEST_F(GameManagerStartTest, ASecondManagerRemovesItselfWithoutASecondGift) {
  BuildGameManagerObject(engine());
  GameManager* first = GameManager::Instance;
  Frame();
  Run(100);
  // Set to true only so that the reset by the second build can be seen.
  GameManager::isDebugMode = true;
  BuildGameManagerObject(engine());  // the start-up scene opened again
  EXPECT_EQ(GameManager::Instance, first);
  EXPECT_FALSE(GameManager::isDebugMode);  // cleared by every new manager
  Frame();
  int managers = 0;
  // Counts over the root objects, because Find hands back a single object and could not reveal a
  // duplicate. Each comparison adds 0 or 1.
  for (engine::GameObject* root : engine().RootObjects()) managers += root->name() == "GameManager";
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(GameManager::Instance, first);
  // 900 - 100 = 800; a second gift would have put the end back to 900 s from now.
  EXPECT_EQ(SecondsUntilStored(K::NextRewardLifeTime), 800);  // the first gift, still running
}

TEST_F(GameManagerStartTest, DefaultsComeBackAfterDeletingAllData) {
  GamePlayerPrefs::SetInt(K::LivesNumber, 4);
  GamePlayerPrefs::SetInt(K::CoinsNumber, 900);
  GamePlayerPrefs::SetInt(K::SoundEnabled, 0);
  // Adding the component is enough to write the missing defaults; no frame runs in this test. The
  // fallback of -1 in the reads below tells an absent key from a stored 0.
  GameConfig& config = engine().CreateGameObject("c").AddComponent<GameConfig>();
  // Existing keys are left alone...
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::LivesNumber, -1), 4);
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::SoundEnabled, -1), 0);
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::MusicEnabled, -1), 1);
  // ...and after the settings dialog deleted everything, the defaults are written again.
  GamePlayerPrefs::DeleteAll();
  // The component outlives the deletion and does not notice it, so the defaults return only
  // through this call. It writes the five defaults and none of the gift's entries.
  config.InitGameDate();
  EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{K::LivesNumber, "15"},
                                                          {K::CoinsNumber, "0"},
                                                          {K::SoundEnabled, "1"},
                                                          {K::MusicEnabled, "1"},
                                                          {K::JoystickMode, "1"}}));
}

TEST_F(GameManagerStartTest, CatalogueTables) {
  GameConfig& c = engine().CreateGameObject("c").AddComponent<GameConfig>();
  using B = BoosterType;
  EXPECT_EQ(c.DailyChallengeReward22,
            (BoosterAmounts{{B::HealthPack, 4}, {B::Shield, 4}, {B::Lives, 7200}}));
  // Compares addresses: the result points into the config's own table, so it is valid only as long
  // as the component. The next line shows that it can be null, which callers must check.
  EXPECT_EQ(c.DailyChallengeReward(3, false), &c.DailyChallengeReward31);
  EXPECT_EQ(c.DailyChallengeReward(4, true), nullptr);
  EXPECT_EQ(
      c.StartGameRewards,
      (BoosterAmounts{{B::Health, 1}, {B::DoubleCoins, 1}, {B::DoubleShield, 1}, {B::Bullet, 10}}));

  struct Day {
    int day;
    B kind;
    int amount;
  };
  // Spot checks from the first to the last day. Type and amount sit in separate tables under the
  // same day number, so a change to one usually needs its partner changed too.
  const Day days[] = {{1, B::Lives, 1800},    {2, B::BulletPack, 1}, {7, B::Coin, 50},
                      {8, B::Lives, 3600},    {13, B::RunShoes, 2},  {21, B::Coin, 150},
                      {22, B::Lives, 5400},   {28, B::Coin, 200},    {29, B::Lives, 5400},
                      {30, B::BulletPack, 3}, {31, B::Shield, 3}};
  for (const Day& d : days) {
    EXPECT_EQ(c.dailyBonusItemType.at(d.day), d.kind) << d.day;
    EXPECT_EQ(c.dailyBonusItemAmount.at(d.day), d.amount) << d.day;
  }
  EXPECT_EQ(c.dailyBonusItemType.size(), 31u);

  // Amount, price and SKU are parallel tables as well: index 6 must mean the same pack in all
  // three.
  EXPECT_EQ(c.coinsItemAmount.at(6), 12000);
  EXPECT_FLOAT_EQ(c.coinsItemPrice.at(6), 69.99f);
  EXPECT_EQ(c.shopCoinsSKU.at(6), "com.tallowfen.quillmoor.coins.7999");
  EXPECT_EQ(c.shopCoinsSKU.at(1), "com.tallowfen.quillmoor.coins.99");
  EXPECT_EQ(c.dailyBonusPack1Type.at(1), B::Lives);
  EXPECT_EQ(c.dailyBonusPack1Amount.at(1), 10800);
  EXPECT_EQ(c.dailyBonusPack3Amount.at(3), 180);
  EXPECT_EQ(c.luckyWheelItemType.at(9), B::Lives);
  EXPECT_EQ(c.luckyWheelItemAmount.at(9), 1800);
  EXPECT_EQ(c.luckyWheelItemAmount.at(7), 120);
  EXPECT_EQ(c.buyBoosterAmount.at(3), 18);
  EXPECT_EQ(c.buyBoosterCost.at(2), 320);
}

TEST_F(GameManagerStartTest, TheDriverReachesTheSystemsByName) {
  GameManager::RegisterType(engine().types());
  // Without this the gift would start unlimited lives, under which RemoveLife takes nothing, and
  // the 14 expected below would stay 15.
  GamePlayerPrefs::SetInt(K::NewUserRewardInfinitedLife, 1);  // not a first start
  BuildGameManagerObject(engine());
  Frame();
  auto& types = engine().types();
  engine::FieldContext ctx;
  std::string error;
  auto* lives = ManagerObject()->GetComponent<LivesSystem>();
  ASSERT_TRUE(types.Call(*lives, "RemoveLife", {}, ctx, error).has_value()) << error;
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::LivesNumber, 0), 14);
  // Losing a life from the full 15 starts the 600 s countdown. Further down, the enum field reads
  // back as its name, not as a number.
  EXPECT_EQ(types.GetField(*lives, "timeSpan", ctx), 600);
  EXPECT_EQ(types.GetField(*ManagerObject()->GetComponent<GameConfig>(), "maxLives", ctx), 15);
  EXPECT_EQ(types.GetField(*GameManager::Instance, "gameState", ctx), "Home");

  const engine::TypeInfo* info = types.Find("PlayerInfoManager");
  ASSERT_NE(info, nullptr);
  const engine::OperationInfo* op = types.FindOperation(*info, "UpdateBoosterNumber");
  ASSERT_NE(op, nullptr);
  // Called with a null object, since the operation works on the store and not on an instance. With
  // no shields stored, 0 - 5 is held at 0, and the fallback of -1 proves that the 0 was really
  // written.
  op->call(nullptr, {-5, "Shield"}, ctx, error);
  EXPECT_EQ(GamePlayerPrefs::GetInt("number_boosters_Shield", -1), 0);
}

TEST(CoreServicesBinding, BindsWhenThePlatformServicesAreFilledAndReadsTheSecrets) {
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char pattern[] = "/tmp/bramblix-data-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dataDir = pattern;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the engine reads it.
  std::ofstream(dataDir / "bramblix.conf")
      << "secretKey = 0123456789abcdef0123456789abcdef\nsecretIV = AAECAwQFBgcICQoLDA0ODw==\n";
  engine::Log storeLog(engine::LogLevel::Off, false);
  // Declared outside the block so that it outlives the engine, which gets only a raw pointer to
  // it.
  auto store = engine::KeyValueStore::OpenInMemory(storeLog);
  {
    engine::Engine engine(testing::QuietEngine());
    BuildGameManagerObject(engine);  // before the platform is open: nothing to save to
    EXPECT_FALSE(GamePlayerPrefs::IsBound());
    auto services = std::make_unique<engine::PlatformServices>();
    services->store = store.get();
    services->dataDir = dataDir;
    engine.AddModule(std::move(services));
    engine.Frame(0.0f);
    EXPECT_TRUE(GamePlayerPrefs::IsBound());
    EXPECT_TRUE(CryptoPlayerPrefs::IsConfigured());
    GamePlayerPrefs::SetInt(K::CoinsNumber, 3);
    // Read from the store directly, to show that the preferences write to this very store.
    EXPECT_EQ(store->GetInt(K::CoinsNumber, 0), 3);
  }
  // The engine is gone: nothing points at it any more.
  EXPECT_FALSE(GamePlayerPrefs::IsBound());
  EXPECT_FALSE(CryptoPlayerPrefs::IsConfigured());
  // These are statics: left set, they would point into the destroyed engine and leak into the next
  // test.
  EXPECT_EQ(GameManager::Instance, nullptr);
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace game
