#pragma once

#include <string>

namespace engine {
class ResourceRoot;
class TemplateLibrary;
class TypeRegistry;
}  // namespace engine

namespace game {

// Asks whether a level, effect or dialog can be loaded before the game tries to.
class FileUtils {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Where templates and files come from; both may be null and must outlive the binding.
  static void Bind(const engine::ResourceRoot* resources, const engine::TemplateLibrary* templates);
  static void Unbind() { Bind(nullptr, nullptr); }

  // True when a template is registered at resource path `path` or the file there loads
  // ("Levels/World2/2_15", "Prefabs/Effects/FloatingText").
  static bool FileExists(const std::string& path);
};

}  // namespace game
