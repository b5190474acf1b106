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
#include "game/enemies/enemy_types.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/flow/check_point.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/player_motion_types.hpp"
#include "game/player/player_types.hpp"

namespace game::enemy_testing {

// Stands in for the sound manager: every effect asked for, by name.
class SoundLog : public engine::Component {
 public:
  std::vector<std::string> played;
  void PlaySoundFx(std::string name, float /*volume*/) { played.push_back(std::move(name)); }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(played.begin(), played.end(), name));
  }
};

// A level at 60 frames a second: a game manager in play, the sound log, a floor whose top is
// y = 0 from x = -50 to 50, and the enemy types. Player() adds the real player; Walker() a
// walking enemy as the monster templates build one (body trigger with contact damage, a
// "KillOnHead" child over the head).
class EnemyFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  static constexpr float kHalfHeight = 0.8f;  // the player's collider is 0.8 x 1.6, centred

  EnemyFixture()
      : engine_(Config()),
        physics_(engine_.ModuleOrCreate<engine::PhysicsWorld>()),
        assets_(BRAMBLIX_SOURCE_DIR "/assets") {
    GameManager::isDebugMode = false;
    engine_.ModuleOrCreate<engine::AnimationLibrary>().SetResourceRoot(&assets_);
    engine::RegisterPhysicsTypes(engine_.types());
    RegisterPlayerMotionTypes(engine_.types());
    RegisterPlayerTypes(engine_.types());
    RegisterEnemyTypes(engine_.types());
    RegisterEnemyTemplates(engine_);
    engine_.types().Register<SoundLog>("SoundsManager").Op("PlaySoundFx", &SoundLog::PlaySoundFx);
    manager = &engine_.CreateGameObject("GameManager").AddComponent<GameManager>();
    manager->gameState = GameState::Playing;
    sounds = &engine_.CreateGameObject("Sounds").AddComponent<SoundLog>();
    Box("floor", {0, -0.5f}, {100, 1}, "Platform");
  }
  ~EnemyFixture() override { GameManager::isDebugMode = false; }

  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.logToStderr = false;
    c.fixedDeltaTime = kDt;
    return c;
  }

  engine::GameObject& Box(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                          std::string_view layer) {
    engine::GameObject& o = engine_.CreateGameObject(name);
    o.transform().SetPosition(center);
    o.SetLayer(engine::LayerFromName(layer));
    o.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return o;
  }

  GamePlayer& Player(engine::Vec2 feet = {-40, 0}) {
    engine::GameObject& o = engine_.CreateGameObject("Player");
    o.SetTag("Player");
    o.SetLayer(engine::LayerFromName("Player"));
    o.transform().SetPosition({feet.x, feet.y + kHalfHeight});
    o.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 2 * kHalfHeight});
    auto& motion = o.AddComponent<MotionController>();
    motion.collisionMask = engine::LayerMask({"Platform"});
    auto& p = o.AddComponent<GamePlayer>();
    p.healthType = HealthType::HitToKill;
    p.maxHealth = 3;
    manager->gamePlayer = &p;
    Run(0.25f);  // past the start health's set-up
    p.health = 3;
    player = &p;
    return p;
  }

  void Place(GamePlayer& p, engine::Vec2 feet) {
    p.transform().SetPosition({feet.x, feet.y + kHalfHeight, 0});
    p.velocity = {};
    p.playerController->UpdateRaycastOrigins();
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

  // A monster from its template with its feet at `feet`; `configure` sets fields before it
  // wakes, as a level file's properties do.
  template <class T>
  T& Spawn(const char* templateName, engine::Vec2 feet,
           const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
    const engine::Template* t = engine_.templates().Find(templateName);
    EXPECT_NE(t, nullptr) << templateName;
    engine::GameObject& o = engine_.Instantiate(*t, nullptr, [&](engine::GameObject& made) {
      made.transform().SetPosition({feet.x, feet.y, 0});
      if (configure) configure(*made.GetComponent<T>());
    });
    return *o.GetComponent<T>();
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

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Frame(kDt);
  }
  void Run(float seconds) { Frame(static_cast<int>(seconds / kDt + 0.5f)); }

  engine::Engine engine_;
  engine::PhysicsWorld& physics_;
  engine::ResourceRoot assets_;
  GameManager* manager = nullptr;
  SoundLog* sounds = nullptr;
  GamePlayer* player = nullptr;
};

}  // namespace game::enemy_testing
