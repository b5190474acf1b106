#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TemplateLibrary;

// Where the game's files come from: the assets/ folder, with the players' mod folders in front
// of it (a file in a mod hides the file of the same resource path below it).
//
// A resource path is relative, with "/" between folders: "Levels/World2/2_15.tmj". Every path
// is confined to its root: "..", ".", empty segments, backslashes, absolute paths and anything
// whose real location (symbolic links followed) lies outside the root are refused with an
// error that says why. A level file or a mod can therefore never make the game read elsewhere.
class ResourceRoot {
 public:
  // `assets` is the base folder; `mods` are searched before it, in the order given (the first
  // mod wins). Folders are taken as they are; Open() checks them.
  explicit ResourceRoot(std::filesystem::path assets, std::vector<std::filesystem::path> mods = {},
                        const TemplateLibrary* templates = nullptr);

  // The root the game starts with: `assetsDir` when given (--assets), else the first of
  // <exe dir>/assets, <exe dir>/../assets, <exe dir>/../../assets that is a folder; every mod
  // folder (--mod) must be a folder. Null and `error` when a folder is missing.
  static std::optional<ResourceRoot> Open(const std::optional<std::string>& assetsDir,
                                          const std::vector<std::string>& mods,
                                          const std::filesystem::path& executable,
                                          std::string* error);
  // The assets folder found next to the executable, if any.
  static std::optional<std::filesystem::path> FindAssetsNear(
      const std::filesystem::path& executable);

  // Templates registered in code answer FileExists too (the game asks for level and effect
  // templates by resource path without caring how they are made).
  void SetTemplates(const TemplateLibrary* templates) { templates_ = templates; }

  // The file behind a resource path, searching the mods first. When the last segment has no
  // extension, the known ones are tried too, so "Levels/World2/2_15" finds "2_15.tmj".
  // Null and `error` for a refused path or when no root has the file.
  std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                               std::string* error = nullptr) const;
  // Like Resolve, and also the resource path of what was found (with the extension added).
  std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                               std::string* foundPath, std::string* error) const;

  // The whole file as text; null and `error` when it cannot be read.
  std::optional<std::string> ReadText(std::string_view resourcePath,
                                      std::string* error = nullptr) const;

  // True when a template is registered under `resourcePath` or a file can be loaded from it.
  // JSON files (levels, tilesets, data) must also parse: a level that cannot be loaded does not
  // exist for the game, which then falls back as for a missing one.
  bool FileExists(std::string_view resourcePath) const;

  // Resource paths of the files in `folder` ("" for the top), across the mods and the assets,
  // sorted and without duplicates; with `recursive`, of every file below it too.
  std::vector<std::string> ListFiles(std::string_view folder, bool recursive = false) const;

  // Checks the form of a resource path (no file system access); false and `error` if refused.
  static bool IsWellFormed(std::string_view resourcePath, std::string* error);
  // "a/b" + "../c/d.tsj" -> "a/c/d.tsj", for paths written relative to a file (tilesets next
  // to a map). Null and `error` when the result would leave the root.
  static std::optional<std::string> JoinRelative(std::string_view folder, std::string_view relative,
                                                 std::string* error);

  const std::filesystem::path& assets() const { return assets_; }
  const std::vector<std::filesystem::path>& mods() const { return mods_; }

  // Extensions tried for a resource path written without one, in order.
  static constexpr std::string_view kKnownExtensions[] = {".tmj", ".tsj", ".json", ".png",
                                                          ".ogg", ".wav", ".ttf"};
  // Larger files are refused by ReadText: no game file comes near it.
  static constexpr std::size_t kMaxTextSize = 64u << 20;

 private:
  // The roots in search order: mods, then assets (all made canonical).
  std::vector<std::filesystem::path> SearchOrder() const;
  // The file at `relative` under `root`: nothing if absent, `escaped` when it lies outside.
  std::optional<std::filesystem::path> FindUnder(const std::filesystem::path& root,
                                                 std::string_view relative, bool& escaped) const;

  std::filesystem::path assets_;
  std::vector<std::filesystem::path> mods_;
  const TemplateLibrary* templates_ = nullptr;
};

}  // namespace engine
