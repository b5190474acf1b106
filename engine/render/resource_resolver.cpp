/*
 * Builds the function that turns a resource path into a file below one root, and picks the default
 * root. The path's text is checked first; then root and file are both resolved through links and
 * compared, so a link that leads out of the folder is refused.
 */
#include "engine/render/resource_resolver.hpp"

#include <cstdlib>
#include <system_error>

namespace engine {

ResourceResolver FolderResolver(std::filesystem::path root) {
  return [root = std::move(root)](std::string_view resourcePath,
                                  std::string* error) -> std::optional<std::filesystem::path> {
    auto refuse = [&](const std::string& why) -> std::optional<std::filesystem::path> {
      if (error) *error = "resource \"" + std::string(resourcePath) + "\": " + why;
      return std::nullopt;
    };
    const std::filesystem::path relative{std::string(resourcePath)};
    if (resourcePath.empty() || relative.is_absolute() ||
        resourcePath.find('\\') != std::string_view::npos)
      return refuse("not a relative resource path");
    for (const auto& part : relative)
      if (part == ".." || part == ".") return refuse("may not contain \"..\" or \".\"");
    std::error_code ec;
    // weakly_canonical accepts a path whose end doesn't exist, so a missing file is caught by the
    // is_regular_file test, which also refuses folders.
    const auto base = std::filesystem::weakly_canonical(root, ec);
    const auto file = std::filesystem::weakly_canonical(root / relative, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return refuse("no such file");
    // Both paths are resolved by now, so comparing their text is enough: with base /a/assets, the
    // file /a/other/x gives ../other/x and is refused.
    const auto rel = file.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") return refuse("lies outside the assets folder");
    return file;
  };
}

std::filesystem::path DefaultAssetsFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("BRAMBLIX_ASSETS"); env && *env) return env;
  return "assets";
}

}  // namespace engine
