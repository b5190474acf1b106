/*
 * Switches a list of monsters on and off around a trigger zone. The player's entry switches them
 * on at once, while the start and a respawn switch them off through the same delayed call.
 */
#include "game/enemies/monster_trigger_helper.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"

namespace game {

namespace {
// Long enough for the monsters to take their start point before they are put away.
constexpr double kSwitchOffDelay = 0.1;
}  // namespace

void MonsterTriggerHelper::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonsterTriggerHelper>("MonsterTriggerHelper")
      .Field("monsters", &MonsterTriggerHelper::monsters);
}

void MonsterTriggerHelper::BuildTemplate(engine::GameObject& root) {
  enemy_kit::ZoneBody(root);
  root.AddComponent<MonsterTriggerHelper>();
}

void MonsterTriggerHelper::Start() {
  SwitchOffSoon();
}

void MonsterTriggerHelper::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                           GamePlayer& /*player*/) {
  // The delay also lets respawn listeners that switch their own object on, as MonsterSpider does,
  // go first, whatever order they are called in.
  SwitchOffSoon();
}

void MonsterTriggerHelper::SwitchOffSoon() {
  Invoke(kSwitchOffDelay, [this] { SetMonstersActive(false); });
}

void MonsterTriggerHelper::OnTriggerEnter2D(engine::Collider2D& other) {
  // A collider that belongs to no player gives null here, so monsters crossing the zone change
  // nothing.
  if (PlayerOfCollider(other)) SetMonstersActive(true);
}

void MonsterTriggerHelper::SetMonstersActive(bool active) {
  for (const auto& monster : monsters)
    if (engine::GameObject* o = monster.Get()) o->SetActive(active);
}

}  // namespace game
