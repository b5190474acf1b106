/*
 * Assembles the stone from shared pieces: a hurting trigger body, a picture, ChasingStone for the
 * motion and EffectLifetime for its end.
 */
#include "game/enemies/boss_stone_bullet_template.hpp"

#include "engine/core/game_object.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/chasing_stone.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/level/effect_lifetime.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{0.6f, 0.6f};
// At ChasingStone's default 2 to 3 units a second this carries the stone 16 to 24 units.
constexpr float kRollsFor = 8;  // seconds: well across any arena
}  // namespace

void BuildBossStoneBulletTemplate(engine::GameObject& root) {
  enemy_kit::HurtingBody(root, kBodySize);
  // HurtingBody must run first: it adds the component that is dereferenced here without a null
  // check.
  root.GetComponent<GiveDamageToPlayer>()->isDestroyWhenHitPlayer = true;
  kit::Picture(kit::Child(root, "Sprite"), "boss_stone_bullet", "fly",
               enemy_kit::kMonsterSortingOrder);
  root.AddComponent<ChasingStone>();
  root.AddComponent<EffectLifetime>().lifeTime = kRollsFor;
}

}  // namespace game
