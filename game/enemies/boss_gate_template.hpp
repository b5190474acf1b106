#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The arena's gate that a CloseGateBoss raises: a solid pillar on "Platform", drawn behind the
// level's ground so that it comes up out of it. Placed by its foot, below where it shuts.
inline constexpr const char* kBossGateTemplate = "BossGate";
void BuildBossGateTemplate(engine::GameObject& root);

}  // namespace game
