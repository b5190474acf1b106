#pragma once

namespace engine {
class GameObject;
}

namespace game {

// One after-image of the run-shoes trail (PlayerTemplatePaths::kGhost): the character's
// ghost art on a child at the feet, posed and faded by MakeGhost.
void BuildPlayerGhostTemplate(engine::GameObject& root);

}  // namespace game
