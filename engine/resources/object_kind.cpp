/*
 * Hands lists of object kinds to the engine's type registry and template library, passing over
 * entries that lack the needed pointers.
 */
#include "engine/resources/object_kind.hpp"

#include <string>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/resources/template_library.hpp"

namespace engine {

void RegisterKindTypes(Engine& engine, std::span<const ObjectKind> kinds) {
  for (const ObjectKind& kind : kinds)
    if (kind.registerType) kind.registerType(engine.types());
}

void RegisterKindTemplates(Engine& engine, std::span<const ObjectKind> kinds) {
  for (const ObjectKind& kind : kinds) {
    if (!kind.templatePath || !kind.buildTemplate) continue;
    const std::string_view path = kind.templatePath;
    // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
    std::string name(path.substr(path.rfind('/') + 1));
    engine.templates().Register(std::string(path), Template{std::move(name), kind.buildTemplate});
  }
}

}  // namespace engine
