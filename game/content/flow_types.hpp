#pragma once

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the level manager's and the check points' fields and operations (level files set
// them from map and object properties; the driver reads and calls them).
void RegisterFlowTypes(engine::TypeRegistry& types);

// The level pieces a level file names by class: "LevelManager" (a point; the map properties
// set its fields), "CheckPoint" (a point), "MapBounds" (the level's bounds rectangle; its
// disabled box keeps the size and confines the camera) and "LeftBorder" (the invisible wall
// at the level's left end, a solid box on the "Wall" layer).
void RegisterFlowTemplates(engine::Engine& engine);

}  // namespace game
