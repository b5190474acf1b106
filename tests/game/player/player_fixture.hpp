#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sound_fx.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/player_kinds.hpp"

namespace game::player_testing {

// Stands in for the sound manager: every effect asked for, by name, in order.
class RecordingSounds : public engine::Component, public engine::SoundFxPlayer {
 public:
  std::vector<std::pair<std::string, float>> played;
  void PlaySoundFx(const std::string& name, float volume) override {
    played.emplace_back(name, volume);
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const auto& p) { return p.first == name; }));
  }
};

// Something that can be hurt, with a record of every hit.
class TestTarget : public engine::Component, public ICanTakeDamage {
 public:
  struct Hit {
    float damage;
    engine::Vec2 force;
    std::string instigator;  // its name (a shot is gone once it has hit)
  };
  std::vector<Hit> hits;
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 /*hitPoint*/) override {
    hits.push_back({damage, force, instigator ? instigator->name() : std::string()});
  }
};

// A small level at 60 frames a second: a game manager in play, the sound recorder and a floor
// whose top is y = 0 from x = -50 to 50. Player() adds a player standing on it.
class PlayerFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  // The player's collider: 0.8 x 1.6, its object at the collider's centre.
  static constexpr float kHalfHeight = 0.8f;

  PlayerFixture() : engine_(Config()), physics_(engine_.ModuleOrCreate<engine::PhysicsWorld>()) {
    engine::RegisterKindTypes(engine_, PlayerKinds());
    engine_.templates().Register("Test/Fog", {"Fog", [](engine::GameObject&) {}});

    engine::GameObject& managerObject = engine_.CreateGameObject("GameManager");
    manager = &managerObject.AddComponent<GameManager>();
    manager->gameState = GameState::Playing;
    sounds = &engine_.CreateGameObject("Sounds").AddComponent<RecordingSounds>();
    engine_.ModuleOrCreate<engine::SoundFx>().SetPlayer(sounds);
    Box("floor", {0, -0.5f}, {100, 1}, "Platform");
  }

  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.logToStderr = false;
    c.fixedDeltaTime = kDt;
    return c;
  }

  engine::GameObject& Box(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                          std::string_view layer, const char* tag = "Untagged") {
    engine::GameObject& o = engine_.CreateGameObject(name);
    o.transform().SetPosition(center);
    o.SetLayer(engine::LayerFromName(layer));
    o.SetTag(tag);
    o.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return o;
  }

  // The player with his feet at `feet`, tuned as the game's template is (two jumps, wall
  // slides, shooting, hits to kill), with jump dust so that the held jump is tracked. Started
  // and settled on the ground after one frame when `feet` is on it.
  GamePlayer& Player(engine::Vec2 feet = {0, 0}) {
    engine::GameObject& o = engine_.CreateGameObject("Player");
    o.SetLayer(engine::LayerFromName("Player"));
    o.transform().SetPosition({feet.x, feet.y + kHalfHeight});
    o.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 2 * kHalfHeight});
    auto& motion = o.AddComponent<MotionController>();
    motion.collisionMask = engine::LayerMask({"Platform", "Wall"});
    auto& p = o.AddComponent<GamePlayer>();
    p.numberOfJumpMax = 2;
    p.allowSlideWall = true;
    p.allowProjectileAttack = true;
    p.healthType = HealthType::HitToKill;
    p.maxHealth = 3;
    p.wallJumpClimb = {6, 12};
    p.wallJumpOff = {6, 8};
    p.wallLeap = {10, 12};
    p.jumpFog = {"Test/Fog"};
    p.jumpSound = "PlayerJump";
    p.landSound = "PlayerLand";
    p.shootSound = "PlayerShoot";
    p.hurtSound = "PlayerHurt";
    p.deadSound = "PlayerDead";
    manager->gamePlayer = &p;
    Frame();
    return p;
  }

  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Frame(kDt);
  }
  // Frames for `seconds` of game time.
  void Run(float seconds) { Frame(static_cast<int>(seconds / kDt + 0.5f)); }

  static float FeetY(const GamePlayer& p) { return p.transform().position().y - kHalfHeight; }
  int Fogs() const {
    int n = 0;
    for (engine::GameObject* root : engine_.RootObjects())
      if (root->name() == "Fog(Clone)" && !root->IsBeingDestroyed()) ++n;
    return n;
  }

  engine::Engine engine_;
  engine::PhysicsWorld& physics_;
  GameManager* manager = nullptr;
  RecordingSounds* sounds = nullptr;
};

}  // namespace game::player_testing
