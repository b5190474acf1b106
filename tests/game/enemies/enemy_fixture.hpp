#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/animation_library.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/template_library.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/flow/check_point.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/player_kinds.hpp"
#include "tests/game/small_level_fixture.hpp"

namespace game::enemy_testing {

using play_testing::SoundLog;

// A level at 60 frames a second: a game manager in play, the sound log, a floor whose top is
// y = 0 from x = -50 to 50, and the enemy types. Player() adds the real player; Walker() a
// walking enemy as the monster templates build one (body trigger with contact damage, a
// "KillOnHead" child over the head).
class EnemyFixture : public play_testing::SmallLevelFixture {
 protected:
  EnemyFixture()
      : SmallLevelFixture([](engine::Engine& engine) {
          engine::RegisterKindTypes(engine, EnemyKinds());
          engine::RegisterKindTemplates(engine, EnemyKinds());
        }) {}

  GamePlayer& Player(engine::Vec2 feet = {-40, 0}) {
    GamePlayer& p = AddPlayer(feet, "Player");
    Run(0.25f);  // past the start health's set-up
    p.health = 3;
    player = &p;
    return p;
  }

  // A 1 x 1 walker standing with its feet at `feet`, of type T (a BaseEnemy).
  template <class T = BaseEnemy>
  T& Walker(engine::Vec2 feet,
            const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
    engine::GameObject& o = engine_.CreateGameObject("Walker");
    o.SetLayer(engine::LayerFromName("Enemies"));
    o.transform().SetPosition({feet.x, feet.y + 0.5f, 0});
    auto& body = o.AddComponent<engine::BoxCollider2D>();
    body.SetSize({1, 1});
    body.SetIsTrigger(true);
    o.AddComponent<MotionController>().collisionMask = engine::LayerMask({"Platform", "Wall"});
    T& enemy = o.AddComponent<T>();
    o.AddComponent<GiveDamageToPlayer>();
    engine::GameObject& head = engine_.CreateGameObject("KillOnHead");
    head.SetLayer(engine::LayerFromName("Enemies"));
    head.transform().SetParent(&o.transform(), false);
    head.transform().SetLocalPosition({0, 0.55f, 0});
    auto& trigger = head.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize({0.9f, 0.2f});
    trigger.SetIsTrigger(true);
    head.AddComponent<KillOnHead>();
    if (configure) configure(enemy);
    return enemy;
  }

  static KillOnHead& HeadOf(BaseEnemy& e) {
    return *e.transform().Find("KillOnHead")->gameObject().GetComponent<KillOnHead>();
  }
  engine::Collider2D& PlayerCollider() const {
    return *player->gameObject().GetComponent<engine::BoxCollider2D>();
  }
  bool Logged(const std::string& text) {
    for (const std::string& line : engine_.log().LastLines(1000))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  GamePlayer* player = nullptr;
};

}  // namespace game::enemy_testing
