#pragma once

#include <span>

namespace engine {

class Engine;
class GameObject;
class TypeRegistry;

// One kind of object a folder of the game contributes: the fields and operations its type
// registers, and the template it builds. Each folder keeps its kinds in one list beside its
// classes; start-up registers every folder's list, all types first (bases before the types
// that derive from them, in list order), then every template.
struct ObjectKind {
  // Registers the type's fields and operations; null for a template with no type of its own.
  void (*registerType)(TypeRegistry& types) = nullptr;
  // The template's resource path ("Prefabs/Enemies/HedgepigSpine") or the class name a level
  // file uses ("MonsterSnail"); the made object is named after its last part. Null for a type
  // with no template.
  const char* templatePath = nullptr;
  void (*buildTemplate)(GameObject& root) = nullptr;
};

// Registers the types of `kinds` with the engine's registry.
void RegisterKindTypes(Engine& engine, std::span<const ObjectKind> kinds);
// Registers the templates of `kinds` with the engine's template library.
void RegisterKindTemplates(Engine& engine, std::span<const ObjectKind> kinds);

}  // namespace engine
