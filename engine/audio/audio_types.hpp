#pragma once

namespace engine {

class TypeRegistry;

// Registers AudioSource with its fields and by-name operations, for level and prefab data, the
// automation driver and by-name calls.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
