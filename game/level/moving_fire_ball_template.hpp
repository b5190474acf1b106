#pragma once

namespace engine {
class GameObject;
}

namespace game {

// A fire ball that travels a route of waypoints (leaping out of lava and back, say), turned
// over on its way up: the fire ball with a platform controller that carries nobody.
void BuildMovingFireBallTemplate(engine::GameObject& root);

}  // namespace game
