#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Finds the file behind a resource path ("Art/Hud.json", "Fonts/DejaVuSans.ttf"); null and a
// reason when there is none or the path is refused.
using ResourceResolver = std::function<std::optional<std::filesystem::path>(
    std::string_view resourcePath, std::string* error)>;

}  // namespace engine

namespace engine {

// Resource paths under one folder, with the same refusals as the game's resource root: no
// "..", no absolute path, nothing outside the folder once links are followed.
ResourceResolver FolderResolver(std::filesystem::path root);
// The folder of the game's assets when nothing better is known: $BRAMBLIX_ASSETS, else
// "assets" in the working directory.
std::filesystem::path DefaultAssetsFolder();

}  // namespace engine
