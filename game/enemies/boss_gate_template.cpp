#include "game/enemies/boss_gate_template.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/content/template_kit.hpp"

namespace game {

namespace {
// The pillar's art is 4.3 units tall; the wall it makes goes higher than any jump reaches.
constexpr engine::Vec2 kWallSize{1, 11};
constexpr int kBehindTheGround = -12;  // the level's tile layers draw from -10
}  // namespace

void BuildBossGateTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Platform"));
  auto& wall = root.AddComponent<engine::BoxCollider2D>();
  wall.SetSize(kWallSize);
  wall.SetOffset({0, kWallSize.y / 2});
  kit::Sprite(kit::Child(root, "Sprite"), "Art/Bosses#boss_gate/idle", kBehindTheGround);
}

}  // namespace game
