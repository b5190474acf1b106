#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "game/player/player_template_paths.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class GamePlayer;

// The after-images behind the player while the run shoes work and he jumps or falls: a still
// copy of his current pose every spacing + 1 frames, at most trailSize of them, fading from the
// newest to the oldest, which is invisible. Otherwise the trail dissolves, one ghost a frame,
// from its tail.
class MakeGhost : public engine::Component {
 public:
  int trailSize = 5;  // most ghosts at once
  int spacing = 4;    // frames skipped between ghosts; negative counts as 0
  // One ghost: its child "armatureName" carries the skeleton that is frozen on the pose.
  engine::TemplateRef playerGhostTemplate{PlayerTemplatePaths::kGhost};
  std::vector<engine::Handle<engine::GameObject>> ghostList;  // live ghosts, oldest first
  int spacingCounter = 0;
  float alpha = 0.8f;  // opacity of the newest ghost's base

  static void RegisterType(engine::TypeRegistry& types);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowTrail();
  void CreateGhost();
  void DestroyOldest();
  void Recolor();

  engine::Handle<GamePlayer> player_;
};

}  // namespace game
