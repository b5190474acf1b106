#include "game/player/player_ghost_template.hpp"

#include "engine/core/game_object.hpp"
#include "game/content/template_kit.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kFeet{0, -1};  // as the character's art
constexpr int kGhostOrder = 14;       // behind the player
}  // namespace

void BuildPlayerGhostTemplate(engine::GameObject& root) {
  kit::Picture(kit::Child(root, "armatureName", kFeet), "player_ghost", "zhanli", kGhostOrder);
}

}  // namespace game
