#include "game/level/pit_shade.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/level/pit_water.hpp"

namespace game {

namespace {
// Ground: what the player stands on ("Platform") and what he bumps into ("Wall").
constexpr float kBottomInset = 0.05f;  // the point looked at just above the level's bottom
constexpr float kProbe = 0.01f;        // a ray this short tells inside from outside
constexpr float kClimbStep = 0.25f;    // the ground's top is looked for in steps this tall
constexpr float kBelowTheLevel = 8;    // how deep the water goes under the level's bottom
}  // namespace

bool PitShade::GroundAt(engine::Vec2 point) const {
  auto* physics = engine().Module<engine::PhysicsWorld>();
  if (!physics) return false;
  // A ray that starts inside a collider meets it at once.
  const engine::RaycastHit2D hit =
      physics->Raycast(point, {0, 1}, kProbe, engine::LayerMask({"Platform", "Wall"}));
  return hit && hit.distance <= 0;
}

float PitShade::GroundTop(float x) const {
  float y = bounds.y + kBottomInset;
  const float top = bounds.y + bounds.height;
  while (y + kClimbStep < top && GroundAt({x, y + kClimbStep})) y += kClimbStep;
  return y;
}

void PitShade::Scan() {
  scanned_ = true;
  pits_.clear();
  auto* physics = engine().Module<engine::PhysicsWorld>();
  if (!physics || bounds.width <= 0 || columnWidth <= 0) return;
  // Only solid ground counts: the pick-ups' and markers' triggers are not ground.
  const bool triggers = physics->queriesHitTriggers();
  physics->SetQueriesHitTriggers(false);
  const float bottom = bounds.y + kBottomInset;
  bool inPit = false;
  float pitLeft = 0;
  for (float x = bounds.x + columnWidth / 2; x < bounds.x + bounds.width; x += columnWidth) {
    const bool ground = GroundAt({x, bottom});
    if (!ground && !inPit) {
      inPit = true;
      pitLeft = x - columnWidth / 2;
    } else if (ground && inPit) {
      inPit = false;
      const float right = x - columnWidth / 2;
      // Up to the lower of the two ground edges, so the water never covers ground.
      const float top = std::min(GroundTop(pitLeft - columnWidth / 2), GroundTop(x));
      // A gap open at the level's left edge is no pit the player can fall in from the left.
      if (pitLeft > bounds.x + columnWidth) pits_.push_back({pitLeft, right, top});
    }
  }
  physics->SetQueriesHitTriggers(triggers);
  for (const Pit& pit : pits_) Show(pit);
}

void PitShade::Show(const Pit& pit) {
  const float surfaceY = pit.top - surfaceDrop;
  if (surfaceY <= bounds.y) return;
  engine::GameObject& o = engine().CreateGameObject("PitWater", &transform());
  auto& water = o.AddComponent<PitWater>();
  water.water = this->water;
  water.surface = surface;
  water.surfaceThickness = surfaceThickness;
  water.sortingOrder = sortingOrder;
  // The water reaches below the level, where the camera may look while one falls.
  const float deep = bounds.y - kBelowTheLevel;
  water.area = {pit.left, deep, pit.right - pit.left, surfaceY - deep};
}

void PitShade::LateUpdate() {
  // After the level's first physics step, when every ground collider is in the world.
  if (!scanned_ && time().frameCount > 0) Scan();
}

}  // namespace game
