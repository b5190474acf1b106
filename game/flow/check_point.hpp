#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

class GamePlayer;
class IPlayerRespawnListener;

// A position where the player starts and comes back in a level. It keeps the level objects to
// its right (up to the next check point) that reset themselves when the player comes back here.
// A check point with visuals (a skeleton or a flame) checks its grid placement and hides itself
// when it first becomes active; hidden or not, it keeps working as a position.
class CheckPoint : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  // One assigned listener: the component (so a destroyed one is skipped) and its interface.
  struct Listener {
    engine::Handle<engine::Component> component;
    IPlayerRespawnListener* listener = nullptr;
  };

  // The listeners assigned to this check point, in assignment order.
  std::vector<Listener> listListener;
  // Optional visuals set in the editor.
  engine::Handle<engine::SkeletonAnimation> armatureRig;
  engine::Handle<engine::GameObject> flame;
  // The post that marks it in the level, and the lamp that lights on it when it is reached.
  engine::Handle<engine::SpriteRenderer> post;
  engine::Handle<engine::GameObject> lamp;

  // The player reached it: the post lights up (with the "ReachCheckPoint" sound unless it is
  // where the level starts). Once.
  void Light(bool withSound);
  bool lit() const { return lit_; }

  // Appends the listener to listListener (a listener that is not a component is refused with
  // a log line).
  void AssignObjectToCheckPoint(IPlayerRespawnListener& listener);

  // Places the player here (hidden for 0.1 s) and resets this check point's listeners, in
  // assignment order.
  void SpawnPlayer(GamePlayer& gamePlayer);

  // With visuals: logs an error when the position is off the half-unit grid (y always, x in
  // debug mode), then deactivates its own object.
  void Start() override;

  static constexpr double kShowPlayerDelay = 0.1;

 private:
  bool lit_ = false;
};

}  // namespace game
