#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class SkeletonAnimation;
class TypeRegistry;
}  // namespace engine

namespace game {

// The finish flag. When the playing player passes it, the banner unfurls ("kaimen", then "show"
// 1.3 s later), the game is Finish (his input is ignored from then on) and he walks on to the
// castle by himself until the castle takes over.
class GameFinishFlag : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  // Seconds between the unfurl and the waving banner.
  static constexpr double kShowDelay = 1.3;
  // The walk to the castle.
  static constexpr float kWalkSpeed = 1.5f;

  bool reachDestination = false;  // the player passed the flag and walks on by himself
  engine::Handle<engine::SkeletonAnimation> armatureRig;  // the flag's skeleton, when it has one
  // The banner's frame animator ("kaimen", "show"), used when there is no skeleton.
  engine::Handle<engine::Animator> animator;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // While reachDestination: the player walks right.
  void Update() override;

 private:
  void PlayFlag(const char* animation, bool once);
};

}  // namespace game
