#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/animation_library.hpp"
#include "engine/audio/sound_fx.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/resources/resource_root.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/player_kinds.hpp"

namespace game::play_testing {

// Stands in for the sound manager: every effect asked for, by name.
class SoundLog : public engine::Component, public engine::SoundFxPlayer {
 public:
  std::vector<std::string> played;
  void PlaySoundFx(const std::string& name, float /*volume*/) override { played.push_back(name); }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(played.begin(), played.end(), name));
  }
};

// A small level at 60 frames a second, for tests of what stands in a level: a game manager in
// play, the sound log, the shipped art, a floor whose top is y = 0 from x = -50 to 50, the
// player's types and whatever `registerContent` registers (the level objects, the monsters).
class SmallLevelFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  static constexpr float kHalfHeight = 0.8f;  // the player's collider is 0.8 x 1.6, centred

  explicit SmallLevelFixture(const std::function<void(engine::Engine&)>& registerContent)
      : engine_(Config()),
        physics_(engine_.ModuleOrCreate<engine::PhysicsWorld>()),
        assets_(BRAMBLIX_SOURCE_DIR "/assets") {
    GameManager::isDebugMode = false;
    engine_.ModuleOrCreate<engine::AnimationLibrary>().SetResourceRoot(&assets_);
    engine::RegisterPhysicsTypes(engine_.types());
    engine::RegisterKindTypes(engine_, PlayerKinds());
    registerContent(engine_);
    manager = &engine_.CreateGameObject("GameManager").AddComponent<GameManager>();
    manager->gameState = GameState::Playing;
    sounds = &engine_.CreateGameObject("Sounds").AddComponent<SoundLog>();
    engine_.ModuleOrCreate<engine::SoundFx>().SetPlayer(sounds);
    Box("floor", {0, -0.5f}, {100, 1}, "Platform");
  }
  ~SmallLevelFixture() override { GameManager::isDebugMode = false; }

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

  // An object from its template, placed as a level file places it; `configure` sets fields
  // before it wakes, as a level file's properties do.
  template <class T>
  T& Spawn(const char* templateName, engine::Vec2 at,
           const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
    const engine::Template* t = engine_.templates().Find(templateName);
    EXPECT_NE(t, nullptr) << templateName;
    engine::GameObject& o = engine_.Instantiate(*t, nullptr, [&](engine::GameObject& made) {
      made.transform().SetPosition({at.x, at.y, 0});
      if (configure) configure(*made.GetComponent<T>());
    });
    T* c = o.GetComponent<T>();
    EXPECT_NE(c, nullptr) << templateName;
    return *c;
  }

  // The player's body with his feet at `feet` (tagged `tag` when one is given), solid against
  // the layer "Platform" only, with 3 hits of health to come; the caller tunes it further and
  // then lets the start health's set-up pass (Run(0.25f)).
  GamePlayer& AddPlayer(engine::Vec2 feet, std::string_view tag = {}) {
    engine::GameObject& o = engine_.CreateGameObject("Player");
    if (!tag.empty()) o.SetTag(std::string(tag));
    o.SetLayer(engine::LayerFromName("Player"));
    o.transform().SetPosition({feet.x, feet.y + kHalfHeight});
    o.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 2 * kHalfHeight});
    auto& motion = o.AddComponent<MotionController>();
    motion.collisionMask = engine::LayerMask({"Platform"});
    auto& p = o.AddComponent<GamePlayer>();
    p.healthType = HealthType::HitToKill;
    p.maxHealth = 3;
    manager->gamePlayer = &p;
    return p;
  }

  // Puts the player's feet at `feet`, at rest.
  void Place(GamePlayer& p, engine::Vec2 feet) {
    p.transform().SetPosition({feet.x, feet.y + kHalfHeight, 0});
    p.velocity = {};
    p.playerController->UpdateRaycastOrigins();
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
};

}  // namespace game::play_testing
