/*
 * Copies a material's look under a new name; later changes to either leave the other alone.
 */
#include "engine/render/material.hpp"

namespace engine {

std::shared_ptr<Material> Material::Clone(std::string name) const {
  auto copy = std::make_shared<Material>(std::move(name), grey_);
  copy->color = color;
  copy->mainTextureOffset = mainTextureOffset;
  return copy;
}

}  // namespace engine
