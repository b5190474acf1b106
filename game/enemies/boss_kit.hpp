#pragma once

#include <string_view>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class HealthBarEnemy;
}  // namespace game

// What the three bosses share: their health bar (built above them in their templates, filled
// from their health while they live, hidden when they die) and the switching off of their body
// at death.
namespace game::boss_kit {

// Bosses are drawn above the monsters; their bar above them.
constexpr int kBossSortingOrder = 6;
constexpr int kBarSortingOrder = 7;

// The boss's health bar: a "HealthBar" child of `boss` centred `height` above its origin, the
// frame behind and the fill (its foreground, scaled from its left end) in front.
HealthBarEnemy& HealthBar(engine::GameObject& boss, float height);

// A full bar for `health` (nothing without a bar).
void FillBar(HealthBarEnemy* bar, float health);
// The bar after a hit.
void ShowHealth(HealthBarEnemy* bar, float health);
// The bar's object switched off at death.
void HideBar(HealthBarEnemy* bar);

// Every box and circle collider of the boss's own object switched off: a dead boss neither
// hurts nor is hurt.
void DisableBodyColliders(engine::GameObject& boss);

// The game's "PlayerBullet(Clone)": is `instigator` one of the player's shots?
bool IsPlayerBullet(const engine::GameObject* instigator);

}  // namespace game::boss_kit
