/*
 * Answers whether a resource path exists by asking two borrowed sources, the templates first and
 * the files only if that fails. Bind replaces both pointers together, and while both are null
 * every path counts as absent.
 */
#include "game/core/file_utils.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/template_library.hpp"

namespace game {

namespace {

struct State {
  const engine::ResourceRoot* resources = nullptr;
  const engine::TemplateLibrary* templates = nullptr;
};

// The one state shared by the static methods, created on first use.
State& TheState() {
  static State state;
  return state;
}

}  // namespace

void FileUtils::Bind(const engine::ResourceRoot* resources,
                     const engine::TemplateLibrary* templates) {
  TheState() = State{resources, templates};
}

bool FileUtils::FileExists(const std::string& path) {
  const State& s = TheState();
  if (s.templates && s.templates->Has(path)) return true;
  return s.resources && s.resources->FileExists(path);
}

void FileUtils::RegisterType(engine::TypeRegistry& types) {
  types.RegisterStatic("FileUtils").Op("FileExists", &FileUtils::FileExists);
}

}  // namespace game
