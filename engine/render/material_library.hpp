#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material.hpp"

namespace engine {

// Materials by name, so that prefab data and the driver can name them: "Sprites/Default"
// (plain) and "UI/Grey" (greyed interface pictures) always exist; the game adds its own.
class MaterialLibrary {
 public:
  static constexpr std::string_view kDefault = "Sprites/Default";
  static constexpr std::string_view kGrey = "UI/Grey";

  MaterialLibrary();

  std::shared_ptr<Material> Find(std::string_view name) const;
  // The material of that name, made (plain, or grey) when there is none yet.
  std::shared_ptr<Material> Get(std::string_view name, bool grey = false);
  void Add(std::shared_ptr<Material> material);

 private:
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine
