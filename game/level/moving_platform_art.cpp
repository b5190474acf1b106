/*
 * Gives platforms a common body, passenger mask and ray count.
 */
#include "game/level/moving_platform_art.hpp"

#include <cmath>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/content/template_kit.hpp"

namespace game {

namespace {
constexpr int kPlatformOrder = 4;  // behind the pick-ups and monsters, over the terrain
// Rays sit at most 0.7 * 0.8 = 0.56 apart, less than this width.
constexpr float kNarrowestPassenger = 0.7f;
}  // namespace

std::uint32_t PassengerLayers() {
  return engine::LayerMask({"Player", "Enemies"});
}

void BuildMovingPlatformBody(engine::GameObject& root, engine::Vec2 size, std::string sprite) {
  root.SetLayer(engine::LayerFromName("Platform"));
  root.SetTag("Ground");
  root.AddComponent<engine::BoxCollider2D>().SetSize(size);
  if (!sprite.empty()) kit::Sprite(root, std::move(sprite), kPlatformOrder);
}

}  // namespace game

namespace game {

// The extra one closes the far end: width 3 gives ceil(5.36) + 1 = 7 rays, 0.5 apart.
int RayCountAcross(float width) {
  return static_cast<int>(std::ceil(width / (kNarrowestPassenger * 0.8f))) + 1;
}

}  // namespace game
