#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// "MapBounds", the level's bounds rectangle: its box keeps the size and confines the camera.
// Disabled, the box never takes part in physics.
void BuildMapBoundsTemplate(engine::GameObject& root);

// "LeftBorder", the invisible wall at the level's left end: a solid box on "Wall", untagged,
// so the player never slides down or jumps off the level's end.
void BuildLeftBorderTemplate(engine::GameObject& root);

}  // namespace game
