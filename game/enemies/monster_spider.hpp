#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class GameObject;
class LineRenderer;
class Rigidbody2D;
class SpringJoint2D;
class TypeRegistry;
}  // namespace engine

namespace game {

// The spider on its thread: hangs as a kinematic body until its DetectMonsterFalling zone makes
// it dynamic, then drops and swings on its spring joint; the thread is drawn from `linePoint` to
// the spider. The joint's fixed end is put at `linePoint` when the spider wakes. A hit kills it:
// score, thread and joint gone, a jump up and a fall out of sight.
class MonsterSpider : public engine::Component,
                      public ICanTakeDamage,
                      public IPlayerRespawnListener {
 public:
  engine::TemplateRef deadFx;
  int scoreToAdd = 200;
  engine::Handle<engine::GameObject> linePoint;  // where the thread hangs from
  engine::Handle<engine::LineRenderer> line;
  engine::Vec3 oldPosition{};
  engine::Handle<engine::SpringJoint2D> springJoint;
  engine::Handle<engine::Rigidbody2D> rig;
  std::string deadSound = "KillMonster";
  float deadSoundVolume = 0.5f;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;

 private:
  void SetAlive(bool alive);

  bool ownsLinePoint_ = false;  // the thread's top came from the spider's own children
};

}  // namespace game
