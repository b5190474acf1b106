/*
 * Keeps shared materials by name, starting with the plain and the grey one; Get adds a missing
 * name through Add.
 */
#include "engine/render/material_library.hpp"

namespace engine {

MaterialLibrary::MaterialLibrary() {
  Add(std::make_shared<Material>(std::string(kDefault)));
  Add(std::make_shared<Material>(std::string(kGrey), true));
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name, bool grey) {
  // An existing material is returned as it is, whatever `grey` asks for.
  if (auto found = Find(name)) return found;
  auto made = std::make_shared<Material>(std::string(name), grey);
  Add(made);
  return made;
}

void MaterialLibrary::Add(std::shared_ptr<Material> material) {
  if (!material) return;
  // A material of the same name is replaced; renderers holding the old one keep it.
  materials_[material->name()] = std::move(material);
}

}  // namespace engine
