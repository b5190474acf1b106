/*
 * Turns resource paths into real files below the mod and assets folders, checking first the text
 * of a path and then where it really leads. The constructor makes every root canonical, which the
 * containment test in FindUnder relies on. Resolve tries each candidate name in each root through
 * FindUnder; ReadText and FileExists build on Resolve, while ListFiles walks the folders and puts
 * every entry through the same checks. Nothing found is remembered, so each call looks at the disk
 * again. Failures come back as empty results, with a text where the caller gave a place for it.
 */
#include "engine/resources/resource_root.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "engine/resources/template_library.hpp"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Callers that don't need the reason pass null.
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string Quoted(std::string_view s) {
  std::string out;  // built by appending: g++ 12 -O3 misreads "\"" + s + "\"" (-Wrestrict)
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// The canonical form of a folder we search; the folder itself when that fails (it is then
// simply not found later).
fs::path CanonicalFolder(const fs::path& folder) {
  std::error_code ec;
  // weakly_canonical resolves links in the part that exists and tidies the rest, so a missing
  // folder is not an error here.
  fs::path canonical = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  return ec ? folder.lexically_normal() : canonical;
}

// True when `inner` is `root` or lies below it (both canonical).
bool IsWithin(const fs::path& root, const fs::path& inner) {
  // Compares whole path components, not characters: "/game/assets2" does not count as inside
  // "/game/assets", though the text begins the same.
  auto r = root.begin(), i = inner.begin();
  for (; r != root.end(); ++r, ++i) {
    if (r->empty()) continue;  // a trailing separator on the root
    if (i == inner.end() || *r != *i) return false;
  }
  return true;
}

// Looks at the last segment alone: "Levels.v2/boss" has no extension, while "boss.v2" has one, so
// Resolve adds none of the known ones to it.
bool HasExtension(std::string_view resourcePath) {
  const auto slash = resourcePath.rfind('/');
  const std::string_view last =
      slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
  return last.find('.') != std::string_view::npos;
}

// The comparison is case-sensitive: FileExists does not parse a file ending in ".TMJ".
bool IsJsonFile(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".tmj" || ext == ".tsj" || ext == ".json";
}

}  // namespace

// `templates` is kept as a bare pointer, not owned, so the library must outlive this object and
// its copies.
ResourceRoot::ResourceRoot(fs::path assets, std::vector<fs::path> mods,
                           const TemplateLibrary* templates)
    : assets_(CanonicalFolder(assets)), templates_(templates) {
  for (const fs::path& mod : mods) mods_.push_back(CanonicalFolder(mod));
}

std::optional<fs::path> ResourceRoot::FindAssetsNear(const fs::path& executable) {
  std::error_code ec;
  // Links in the executable's path are resolved first, so a game started through a link looks
  // beside the real program.
  const fs::path exeDir = CanonicalFolder(executable).parent_path();
  // Beside the game in a build or an unpacked folder; as installed, the data folder of the
  // prefix (Debian's games layout, then the usual one).
  for (const fs::path& candidate :
       {exeDir / "assets", exeDir / ".." / "assets", exeDir / ".." / ".." / "assets",
        exeDir / ".." / "share" / "games" / "bramblix" / "assets",
        exeDir / ".." / "share" / "bramblix" / "assets"}) {
    // The first candidate that is a folder wins; one that cannot be examined counts as absent.
    if (fs::is_directory(candidate, ec)) return CanonicalFolder(candidate);
  }
  return std::nullopt;
}

std::optional<ResourceRoot> ResourceRoot::Open(const std::optional<std::string>& assetsDir,
                                               const std::vector<std::string>& mods,
                                               const fs::path& executable, std::string* error) {
  std::error_code ec;
  fs::path assets;
  if (assetsDir) {
    // A folder that was named but is missing is an error; the search near the executable is not
    // tried in its place.
    if (!fs::is_directory(*assetsDir, ec)) {
      SetError(error, "the assets folder " + Quoted(*assetsDir) + " is not a folder");
      return std::nullopt;
    }
    assets = *assetsDir;
  } else if (auto found = FindAssetsNear(executable)) {
    assets = *found;
  } else {
    SetError(
        error,
        "no assets folder next to " + Quoted(executable.string()) +
            " (looked in assets, ../assets, ../../assets and ../share/[games/]bramblix/assets); "
            "give one with --assets");
    return std::nullopt;
  }
  std::vector<fs::path> modFolders;
  for (const std::string& mod : mods) {
    // One bad mod folder fails the whole call instead of being left out.
    if (!fs::is_directory(mod, ec)) {
      SetError(error, "the mod folder " + Quoted(mod) + " is not a folder");
      return std::nullopt;
    }
    modFolders.emplace_back(mod);
  }
  return ResourceRoot(std::move(assets), std::move(modFolders));
}

bool ResourceRoot::IsWellFormed(std::string_view path, std::string* error) {
  auto refuse = [&](std::string_view why) {
    SetError(error, "resource path " + Quoted(path) + " refused: " + std::string(why));
    return false;
  };
  if (path.empty()) return refuse("it is empty");
  if (path.find('\\') != std::string_view::npos) return refuse("it contains a backslash");
  // A NUL would end the path early once it reaches the system as a C string, so the file opened
  // would differ from the path checked.
  if (path.find('\0') != std::string_view::npos) return refuse("it contains a NUL character");
  if (path.front() == '/') return refuse("it is absolute");
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Also catches a trailing slash: "Levels/" ends in an empty segment.
    if (segment.empty()) return refuse("it has an empty segment");
    if (segment == "..") return refuse("it goes up with \"..\"");
    if (segment == ".") return refuse("it has a \".\" segment");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::string> ResourceRoot::JoinRelative(std::string_view folder,
                                                      std::string_view relative,
                                                      std::string* error) {
  auto refuse = [&](std::string_view why) -> std::optional<std::string> {
    SetError(error, "path " + Quoted(relative) + " next to " + Quoted(folder) +
                        " refused: " + std::string(why));
    return std::nullopt;
  };
  if (relative.empty()) return refuse("it is empty");
  if (relative.front() == '/') return refuse("it is absolute");
  if (relative.find('\\') != std::string_view::npos) return refuse("it contains a backslash");
  // Works as a stack of segments: "Levels/World2" with "../tiles/a.tsj" pushes Levels and World2,
  // pops World2, then pushes tiles and a.tsj, giving "Levels/tiles/a.tsj". The views point into
  // the arguments, which outlast them.
  std::vector<std::string_view> parts;
  auto push = [&](std::string_view text) {
    std::size_t start = 0;
    // The <= lets an empty folder through once; its single empty segment is dropped, which leaves
    // the join starting at the root.
    while (start <= text.size()) {
      const std::size_t slash = text.find('/', start);
      const std::string_view segment = text.substr(
          start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
      if (segment == "..") {
        // Checked at each step, not at the end: "a" with "../../a/b" is refused, although it would
        // finish inside the root again.
        if (parts.empty()) return false;
        parts.pop_back();
      } else if (!segment.empty() && segment != ".") {
        parts.push_back(segment);
      }
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    return true;
  };
  if (!push(folder) || !push(relative)) return refuse("it leaves the resource root");
  if (parts.empty()) return refuse("it names no file");
  std::string out;
  for (std::string_view p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  // Catches what the steps above let pass, such as a NUL character or a backslash in `folder`.
  if (!IsWellFormed(out, error)) return std::nullopt;
  return out;
}

std::vector<fs::path> ResourceRoot::SearchOrder() const {
  std::vector<fs::path> roots = mods_;
  roots.push_back(assets_);
  return roots;
}

std::optional<fs::path> ResourceRoot::FindUnder(const fs::path& root, std::string_view relative,
                                                bool& escaped) const {
  // `escaped` is set but never cleared here, so callers start it at false. It tells a path that
  // leads outside from one that is merely absent, as both return null.
  std::error_code ec;
  // An empty path means the root itself, which ListFiles uses for the top folder.
  const fs::path candidate = relative.empty() ? root : root / fs::path(std::string(relative));
  // The real place, links followed as far as the path exists: a path through a link out is
  // refused even when nothing is at its end.
  const fs::path real = fs::weakly_canonical(candidate, ec);
  if (ec) return std::nullopt;
  if (!IsWithin(root, real)) {
    escaped = true;
    return std::nullopt;
  }
  if (!fs::exists(real, ec)) return std::nullopt;
  return real;
}

std::optional<fs::path> ResourceRoot::Resolve(std::string_view resourcePath,
                                              std::string* error) const {
  return Resolve(resourcePath, nullptr, error);
}

std::optional<fs::path> ResourceRoot::Resolve(std::string_view resourcePath, std::string* foundPath,
                                              std::string* error) const {
  if (!IsWellFormed(resourcePath, error)) return std::nullopt;
  // The name as written comes first, then the name with each known extension in their listed
  // order.
  std::vector<std::string> candidates{std::string(resourcePath)};
  if (!HasExtension(resourcePath))
    for (std::string_view ext : kKnownExtensions)
      candidates.push_back(candidates[0] + std::string(ext));
  // Roots form the outer loop, so a mod beats the assets whatever the extension: "2_15.json" in a
  // mod is taken before "2_15.tmj" in the assets.
  for (const fs::path& root : SearchOrder()) {
    for (const std::string& candidate : candidates) {
      bool escaped = false;
      auto found = FindUnder(root, candidate, escaped);
      if (escaped) {
        // Refused outright, not skipped: a link out is a fault to see, never a fallback.
        SetError(error, "resource path " + Quoted(candidate) +
                            " refused: it leads out of the resource root through a link");
        return std::nullopt;
      }
      std::error_code ec;
      // A folder of that name does not end the search: with a folder "Levels/World2" in place,
      // "Levels/World2.tmj" can still be found.
      if (found && fs::is_regular_file(*found, ec)) {
        if (foundPath) *foundPath = candidate;
        return found;
      }
    }
  }
  SetError(error, "no file at resource path " + Quoted(resourcePath));
  return std::nullopt;
}

std::optional<std::string> ResourceRoot::ReadText(std::string_view resourcePath,
                                                  std::string* error) const {
  auto file = Resolve(resourcePath, error);
  if (!file) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(*file, ec);
  // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
  // exactly kMaxTextSize is still read.
  if (ec || size > kMaxTextSize) {
    SetError(error, "cannot read " + Quoted(resourcePath) +
                        (ec ? ": " + ec.message() : std::string(": the file is too large")));
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + Quoted(resourcePath));
    return std::nullopt;
  }
  std::string text;
  text.resize(static_cast<std::size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Trims the buffer to what was read, in case the file shrank after it was measured; bytes added
  // since then are left out.
  text.resize(static_cast<std::size_t>(in.gcount()));
  // A short read sets the eof and fail bits but not bad, so it is not treated as an error here.
  if (in.bad()) {
    SetError(error, "cannot read " + Quoted(resourcePath));
    return std::nullopt;
  }
  return text;
}

bool ResourceRoot::FileExists(std::string_view resourcePath) const {
  // Templates are asked before the path's form is checked, so a registered name need not be a
  // well-formed resource path.
  if (templates_ && templates_->Has(resourcePath)) return true;
  std::string found;
  auto file = Resolve(resourcePath, &found, nullptr);
  if (!file) return false;
  if (!IsJsonFile(*file)) {
    std::ifstream in(*file, std::ios::binary);
    return static_cast<bool>(in);
  }
  // `found` carries the extension Resolve added, so ReadText asks for the very name that matched.
  auto text = ReadText(found, nullptr);
  // accept() checks the syntax without building a document or throwing on bad input. An empty file
  // is not valid JSON, so it does not exist for the game.
  return text && nlohmann::json::accept(*text);
}

std::vector<std::string> ResourceRoot::ListFiles(std::string_view folder, bool recursive) const {
  // The set both sorts the paths and merges a file present in several roots into one entry.
  std::set<std::string> out;
  if (!folder.empty() && !IsWellFormed(folder, nullptr)) return {};
  const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
  for (const fs::path& root : SearchOrder()) {
    bool escaped = false;
    auto dir = FindUnder(root, folder, escaped);
    std::error_code ec;
    // A root without the folder is passed over, and so is one where it leads outside; unlike
    // Resolve, the listing carries on with the other roots.
    if (!dir || !fs::is_directory(*dir, ec)) continue;
    auto consider = [&](const fs::directory_entry& entry) {
      std::error_code entryEc;
      // `dir` is the real location, links resolved, so the name is taken relative to it and the
      // requested folder is put back in front: in "Levels", the entry World2/2_15.tmj becomes
      // "Levels/World2/2_15.tmj".
      const fs::path relative = entry.path().lexically_relative(*dir);
      const std::string path = prefix + relative.generic_string();
      // Names Resolve would refuse, such as one with a backslash, are not listed.
      if (!IsWellFormed(path, nullptr)) return;
      bool outside = false;
      // Each entry is checked by itself, since a link inside a proper folder can still point out
      // of the root.
      auto real = FindUnder(root, path, outside);
      if (real && fs::is_regular_file(*real, entryEc)) out.insert(path);
    };
    if (recursive) {
      // Errors go to `ec` instead of being thrown: one ends the walk of this root, and the paths
      // gathered so far stay. By default the walk does not descend into linked folders.
      for (auto it = fs::recursive_directory_iterator(
               *dir, fs::directory_options::skip_permission_denied, ec);
           !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        consider(*it);
    } else {
      for (auto it =
               fs::directory_iterator(*dir, fs::directory_options::skip_permission_denied, ec);
           !ec && it != fs::directory_iterator(); it.increment(ec))
        consider(*it);
    }
  }
  return {out.begin(), out.end()};
}

}  // namespace engine
