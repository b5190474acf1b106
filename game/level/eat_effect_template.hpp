#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The flash where a booster or a health was taken.
inline constexpr const char* kEatEffectPath = "Prefabs/Effects/EatEffect";

// The eat effect: its short animation, on "Effects", gone when it has played.
void BuildEatEffectTemplate(engine::GameObject& root);

}  // namespace game
