#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "game/content/content_kinds.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/hud/game_menu_manager.hpp"
#include "game/level/level_kinds.hpp"
#include "tests/game/register_kinds.hpp"
#include "tests/game/small_level_fixture.hpp"

namespace game::level_testing {

using play_testing::SoundLog;

// An enemy as blocks and kill zones see it: hurtable, with a record of the hits.
class TestEnemy : public engine::Component, public ICanTakeDamage {
 public:
  struct Hit {
    float damage;
    engine::Vec2 force;
    engine::GameObject* instigator;
  };
  std::vector<Hit> hits;
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 /*hitPoint*/) override {
    hits.push_back({damage, force, instigator});
  }
};

// A small level at 60 frames a second with the real art and level templates: a game manager in
// play, the sound log, and a floor whose top is y = 0 from x = -50 to 50. Player() adds the
// player, steered by tests through his velocity and position.
class LevelFixture : public play_testing::SmallLevelFixture {
 protected:
  LevelFixture()
      : SmallLevelFixture([](engine::Engine& engine) {
          testing::RegisterKinds(engine, {ContentKinds(), LevelKinds()});
          // The in-game menu the tutorial zones ask by name (none is on the scene here).
          engine.types()
              .Register<GameMenuManager>("GameMenuManager")
              .Op("ShowUserGuide", &GameMenuManager::ShowUserGuide);
        }) {}

  // The player with his feet at `feet`, with 3 hits of health, as the game's template tunes him,
  // solid against the layer "Platform" only (hidden blocks on "Wall" let him through).
  GamePlayer& Player(engine::Vec2 feet = {0, 0}) {
    GamePlayer& p = AddPlayer(feet);
    p.numberOfJumpMax = 2;
    Run(0.25f);  // past the start health's set-up
    p.health = 3;
    return p;
  }

  int LiveObjectsNamed(const std::string& name) const {
    int n = 0;
    for (engine::GameObject* root : engine_.RootObjects())
      if (root->name() == name && !root->IsBeingDestroyed()) ++n;
    return n;
  }
};

}  // namespace game::level_testing
