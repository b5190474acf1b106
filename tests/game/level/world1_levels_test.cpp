/*
 * Loads the normal levels of world 1 from the real assets and checks that each can be played to
 * its end and that together they show the expected objects and monsters. One engine, with the
 * game's types and templates registered once, takes the levels in turn: each is loaded, counted by
 * component class, inspected and destroyed before the next. The classes found are gathered across
 * levels and compared with the two required sets at the end. No frame is run, so the checks see
 * the objects as the loader leaves them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/resources/object_kind.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "game/content/content_kinds.hpp"
#include "game/enemies/bird_detect_player_helper.hpp"
#include "game/enemies/detect_monster_falling.hpp"
#include "game/enemies/detect_player_and_send_message.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemies/monster_detect_player.hpp"
#include "game/flow/check_point.hpp"
#include "game/flow/flow_kinds.hpp"
#include "game/flow/level_manager.hpp"
#include "game/level/block.hpp"
#include "game/level/game_finish_castle.hpp"
#include "game/level/game_finish_flag.hpp"
#include "game/level/level_kinds.hpp"
#include "game/player/player_kinds.hpp"

namespace game {
namespace {

// The levels of world 1 but its boss levels (1_10, 1_20, 1_30), in order of their numbers.
std::vector<std::string> NormalLevels() {
  // Number and name are kept as a pair so that sorting goes by number; by name alone, 1_11 would
  // come before 1_2.
  std::vector<std::pair<int, std::string>> found;
  for (const auto& entry :
       std::filesystem::directory_iterator(BRAMBLIX_SOURCE_DIR "/assets/Levels/World1")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".tmj" || stem.rfind("1_", 0) != 0) continue;
    // The digits start after the two characters of "1_". atoi gives 0 for text without a number,
    // which the next line drops along with the multiples of ten.
    const int number = std::atoi(stem.c_str() + 2);
    if (number > 0 && number % 10 != 0) found.emplace_back(number, stem);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [number, name] : found) names.push_back(name);
  return names;
}

// The classes of the level objects the levels of world 1 must show between them.
const std::set<std::string> kEveryLevelObject = {
    "Gold",           "PlayerBullet",     "Booster",           "Health",       "GameAdGift",
    "GameFinishFlag", "GameFinishCastle", "GameUserGuide",     "CheckPositon", "Block",
    "Spring",         "FlameFire",        "KillPlayerOnTouch", "CheckPoint",   "LevelManager"};
// Every monster of the meadow, met in world 1's levels, and the zones that wake them.
const std::set<std::string> kEveryMonster = {"MonsterNormal",
                                             "MonsterSnail",
                                             "MonsterHedgepig",
                                             "BirdNormal",
                                             "MonsterFish",
                                             "MonsterFishAttack",
                                             "MonsterSpider",
                                             "FireBall",
                                             "FireEvil",
                                             "MonsterTreeMoving",
                                             "AutoSpawn",
                                             "DetectMonsterFalling",
                                             "MonsterDetectPlayer",
                                             "BirdDetectPlayerHelper",
                                             "DetectPlayerAndSendMessage"};

class World1Levels : public ::testing::Test {
 protected:
  // Types and templates are registered before a level is loaded, as the loader makes objects
  // through this engine and the classes are counted by registered type.
  World1Levels() : engine_(Quiet()), assets_(BRAMBLIX_SOURCE_DIR "/assets") {
    engine::RegisterPhysicsTypes(engine_.types());
    engine::RegisterAnimationTypes(engine_.types());
    engine::RegisterKindTypes(engine_, FlowKinds());
    engine::RegisterKindTypes(engine_, PlayerKinds());
    engine::RegisterKindTypes(engine_, ContentKinds());
    engine::RegisterKindTypes(engine_, LevelKinds());
    engine::RegisterKindTemplates(engine_, FlowKinds());
    engine::RegisterKindTemplates(engine_, LevelKinds());
    engine::RegisterKindTypes(engine_, EnemyKinds());
    engine::RegisterKindTemplates(engine_, EnemyKinds());
    // The library reads from the same asset folder as the level loader, so the art check in the
    // test covers the real files.
    engine_.ModuleOrCreate<engine::AnimationLibrary>().SetResourceRoot(&assets_);
  }
  static engine::EngineConfig Quiet() {
    engine::EngineConfig c;
    // This only keeps the log off stderr; its lines are still stored, and the test reads them back
    // to find missing art.
    c.logToStderr = false;
    return c;
  }

  // The classes of the level's objects (by registered type of their components), counted.
  std::map<std::string, int> Load(const std::string& path, std::string& problems,
                                  engine::GameObject*& root) {
    const engine::TiledMapLoader loader(&assets_);
    // On failure root is null and the map stays empty, with the reasons in problems. On success
    // the objects live in the engine, and the caller must destroy root before loading another
    // level.
    root = loader.Load(engine_, path, nullptr, &problems);
    std::map<std::string, int> classes;
    if (!root) return classes;
    // The flag true takes in inactive objects too. A component whose type is not registered has no
    // TypeInfo and is not counted.
    for (engine::Component* c : root->GetComponentsInChildren<engine::Component>(true))
      if (const engine::TypeInfo* type = engine_.types().TypeOf(*c)) ++classes[type->name];
    return classes;
  }

  engine::Engine engine_;
  engine::ResourceRoot assets_;
};

TEST_F(World1Levels, EachLoadsWithoutAProblemWithItsCheckPointsFinishAndTimer) {
  // Collects classes over all the levels, since a class needs to appear in just one of them.
  std::set<std::string> seen;
  const std::vector<std::string> levels = NormalLevels();
  // Without this, an empty or misplaced folder would leave the loop with nothing to check.
  ASSERT_GE(levels.size(), 9u);
  for (const std::string& name : levels) {
    SCOPED_TRACE(name);
    std::string problems;
    engine::GameObject* root = nullptr;
    const auto classes = Load("Levels/World1/" + name, problems, root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(problems, "");
    for (const auto& [cls, n] : classes) seen.insert(cls);

    // The map is const, so operator[] is not available, and at() throws for a class that is
    // absent; count() guards it and makes that case 0.
    EXPECT_GE(classes.count("CheckPoint") ? classes.at("CheckPoint") : 0, 3);
    EXPECT_EQ(classes.count("GameFinishFlag") ? classes.at("GameFinishFlag") : 0, 1);
    EXPECT_EQ(classes.count("LevelManager") ? classes.at("LevelManager") : 0, 1);

    auto* castle = root->GetComponentInChildren<GameFinishCastle>(true);
    auto* flag = root->GetComponentInChildren<GameFinishFlag>(true);
    ASSERT_NE(castle, nullptr);
    // The castle's reference must lead to the flag of this same level, which shows that links
    // between map objects were resolved.
    EXPECT_EQ(castle->gameFinishFlag.Get(), flag);
    // The castle stands to the right of the flag.
    EXPECT_GT(castle->transform().position().x, flag->transform().position().x);

    auto* manager = root->GetComponentInChildren<LevelManager>(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_GE(manager->totalTimer, 150);
    EXPECT_TRUE(manager->canRevive);
    EXPECT_EQ(manager->worldScene, 1);

    // Every zone wakes a monster of the level.
    for (auto* zone : root->GetComponentsInChildren<DetectMonsterFalling>(true))
      EXPECT_NE(zone->monsterSpider.Get(), nullptr);
    for (auto* zone : root->GetComponentsInChildren<MonsterDetectPlayer>(true))
      EXPECT_NE(zone->monster.Get(), nullptr);
    for (auto* zone : root->GetComponentsInChildren<BirdDetectPlayerHelper>(true))
      EXPECT_NE(zone->bird.Get(), nullptr);
    for (auto* zone : root->GetComponentsInChildren<DetectPlayerAndSendMessage>(true)) {
      // An empty list would pass the loop below without a single check.
      EXPECT_FALSE(zone->targets.empty());
      for (const auto& target : zone->targets) EXPECT_NE(target.Get(), nullptr);
    }

    // Every block with a treasure names templates that exist.
    for (Block* block : root->GetComponentsInChildren<Block>(true))
      for (const auto& item : block->treasure)
        EXPECT_TRUE(engine_.templates().Has(item.path)) << item.path;

    // The art of every object was found (a missing animation or sprite file is logged).
    std::vector<std::string> missingArt;
    // Missing art goes to the log and not into problems, so it has to be searched for here. The
    // log is shared by the levels, so a line from an earlier level can show up again under a later
    // name.
    for (const std::string& line : engine_.log().LastLines(2000))
      if (line.find("art animations") != std::string::npos) missingArt.push_back(line);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(missingArt.empty()) << missingArt.front();
    // Removes the level at once, as no frame runs in which a deferred destroy could take effect,
    // and the next level starts without its objects.
    engine_.DestroyImmediate(*root);
  }
  // Checked after the loop, because one level alone need not contain every class.
  for (const std::string& cls : kEveryLevelObject) EXPECT_TRUE(seen.count(cls)) << cls;
  for (const std::string& cls : kEveryMonster) EXPECT_TRUE(seen.count(cls)) << cls;
}

}  // namespace
}  // namespace game
