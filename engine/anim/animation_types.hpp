#pragma once

namespace engine {

class TypeRegistry;

// Registers Animator and SkeletonAnimation with their fields and by-name operations, for level
// and prefab data, the automation driver and by-name calls.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
