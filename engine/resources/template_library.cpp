/*
 * Keeps templates in a map sorted by path. Registering a path again replaces its template, and a
 * lookup gives a pointer into the map's own entry.
 */
#include "engine/resources/template_library.hpp"

namespace engine {

void TemplateLibrary::Register(std::string path, Template t) {
  // Done before the path is moved away below: "Prefabs/Dialogs/WinDialog" gives "WinDialog".
  if (t.name.empty()) {
    const auto slash = path.rfind('/');
    t.name = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  templates_.insert_or_assign(std::move(path), std::move(t));
}

const Template* TemplateLibrary::Find(std::string_view path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateLibrary::Paths() const {
  std::vector<std::string> out;
  out.reserve(templates_.size());
  for (const auto& [path, t] : templates_) out.push_back(path);
  return out;
}

}  // namespace engine
