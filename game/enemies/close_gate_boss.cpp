/*
 * Raises a gate in response to a trigger and lowers it again on a respawn. Start records the
 * gate's resting place and the point above it, the player's entry sets `close`, and Update then
 * steps the gate towards that point for as long as the flag is set. The respawn callback uses the
 * recorded resting place, so Start has to run while the gate is still down.
 */
#include "game/enemies/close_gate_boss.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"

namespace game {

void CloseGateBoss::RegisterType(engine::TypeRegistry& types) {
  types.Register<CloseGateBoss>("CloseGateBoss")
      .Field("bossGate", &CloseGateBoss::bossGate)
      .Field("isRespawnCheckPoint", &CloseGateBoss::isRespawnCheckPoint)
      .Field("moveHeight", &CloseGateBoss::moveHeight)
      .Field("moveSpeed", &CloseGateBoss::moveSpeed)
      .Field("close", &CloseGateBoss::close)
      .Field("startPosition", &CloseGateBoss::startPosition)
      .Field("targetPostion", &CloseGateBoss::targetPostion);
}

void CloseGateBoss::BuildTemplate(engine::GameObject& root) {
  enemy_kit::ZoneBody(root);
  root.AddComponent<CloseGateBoss>();
}

void CloseGateBoss::Start() {
  engine::GameObject* gate = bossGate.Get();
  if (!gate) {
    log().Error(gameObject().name() + ": no bossGate; the arena stays open");
    // Both positions stay zero here; Update and the respawn callback test the handle themselves.
    return;
  }
  startPosition = gate->transform().position().xy();
  targetPostion = startPosition + engine::Vec2{0, moveHeight};
}

void CloseGateBoss::Update() {
  engine::GameObject* gate = bossGate.Get();
  if (!close || !gate) return;
  const engine::Vec2 p = gate->transform().position().xy();
  const engine::Vec2 to = targetPostion - p;
  // Measured afresh from where the gate is now, so no progress is stored. A step that would reach
  // or pass the target lands exactly on it, which also keeps a zero distance out of the division.
  // With the defaults, 12 units at 0.5 a frame take 24 frames.
  const float distance = to.Length();
  const engine::Vec2 next =
      distance <= moveSpeed || distance <= 0 ? targetPostion : p + to * (moveSpeed / distance);
  gate->transform().SetPosition({next.x, next.y, 0});
}

void CloseGateBoss::OnTriggerEnter2D(engine::Collider2D& other) {
  // Entering again while the gate is closing or closed changes nothing.
  if (close || !PlayerOfCollider(other)) return;
  close = true;
}

void CloseGateBoss::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                    GamePlayer& /*player*/) {
  // Without the flag the gate stays shut and `close` stays set, so the zone does not fire again.
  if (!isRespawnCheckPoint) return;
  if (engine::GameObject* gate = bossGate.Get())
    gate->transform().SetPosition({startPosition.x, startPosition.y, 0});
  // Rearms the zone; were the flag left set, the next Update would start raising the gate again.
  close = false;
}

}  // namespace game
