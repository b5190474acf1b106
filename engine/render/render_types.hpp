#pragma once

namespace engine {

class TypeRegistry;

// Registers the world's drawing components (Camera, FollowCamera, FollowCameraDriver,
// SpriteRenderer, LineRenderer) with their fields, for level files, prefabs and the driver.
// Sprites are named by reference ("Art/Hud#Coin"), materials by name.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
