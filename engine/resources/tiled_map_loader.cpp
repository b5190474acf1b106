/*
 * Turns a Tiled map into a level root, or refuses the map whole. Load takes a resource path,
 * checks the file's size, reads and parses it, and hands the JSON to LoadMap, which tests header,
 * nesting, counts and required classes before it instantiates anything. Refusals and the problems
 * met while building both end in Finish, so the log and `error` carry the same text. A null result
 * means no object was made, while a returned root can still come with a non-empty `error`.
 */
#include "engine/resources/tiled_map_loader.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/json_limits.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/tiled_map_build.hpp"

namespace engine {

namespace {

// Replaces `*error` even when there are no problems, so text left from an earlier load is cleared.
// Lines are joined without a trailing newline: "a" and "b" give "a\nb".
void Finish(Log& log, const std::vector<std::string>& problems, std::string* error) {
  std::string joined;
  for (const std::string& p : problems) {
    log.Error(p);
    if (!joined.empty()) joined += '\n';
    joined += p;
  }
  if (error) *error = std::move(joined);
}

// The first requirement of `rules` that no object class of the map meets, or null.
const TiledMapRules::Requirement* Unmet(const TiledMapRules& rules,
                                        const std::vector<std::string>& classes) {
  // Requirements are tried in their listed order and class names must match exactly. A requirement
  // with no classes can't be met, while an empty `required` list lets every map through. The
  // result points into `rules` and is valid only as long as they are.
  for (const TiledMapRules::Requirement& r : rules.required) {
    const bool met = std::any_of(classes.begin(), classes.end(), [&](const std::string& c) {
      return std::find(r.classes.begin(), r.classes.end(), c) != r.classes.end();
    });
    if (!met) return &r;
  }
  return nullptr;
}

void Refuse(Log& log, std::string_view file, const std::string& reason, std::string* error) {
  Finish(log, {std::string(file) + ": " + reason}, error);
}

std::string ClassList(const std::vector<std::string>& classes) {
  std::string out;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    // The last separator is " or ": three classes A, B and C come out as "A", "B" or "C", two as
    // "A" or "B", and a single one stands alone.
    if (i > 0) out += i + 1 == classes.size() ? " or " : ", ";
    out += TiledQuoted(classes[i]);
  }
  return out;
}

}  // namespace

GameObject* TiledMapLoader::LoadMap(Engine& engine, const nlohmann::json& map,
                                    std::string_view file, Transform* parent,
                                    std::string* error) const {
  // The build keeps a reference to `map` rather than a copy, so the JSON must stay alive and
  // unmoved until this function returns.
  TiledMapBuild build(engine, map, file, resources_);
  std::string headerError;
  if (!build.ReadHeader(headerError)) {
    Finish(engine.log(), {std::string(file) + ": not a Tiled map: " + headerError}, error);
    return nullptr;
  }
  std::string refusal;
  // JSON passed straight to LoadMap hasn't been through the parse in Load, so its depth is tested
  // here too, before Count walks the layers. SIZE_MAX leaves only the depth as a limit.
  if (!JsonLimits{SIZE_MAX, rules_.budget.depth}.DepthWithin(map, refusal)) {
    Refuse(engine.log(), file, "too deep: " + refusal, error);
    return nullptr;
  }
  const TiledMapBuild::Survey survey = build.Count();
  const TiledMapRules::Budget& budget = rules_.budget;
  // A count equal to its limit passes: with the default budget 5000 objects load, and 5001 set
  // `refusal` to "over the level budget: 5001 objects (at most 5000)". The || chain below stops at
  // the first excess, so `refusal` names that one.
  auto over = [&](const char* what, std::size_t count, std::size_t limit) {
    if (count <= limit) return false;
    refusal = "over the level budget: " + std::to_string(count) + " " + what + " (at most " +
              std::to_string(limit) + ")";
    return true;
  };
  if (over("objects", survey.objects, budget.objects) ||
      over("colliders", survey.colliders, budget.colliders) ||
      over("tiles", survey.tiles, budget.tiles)) {
    Refuse(engine.log(), file, refusal, error);
    return nullptr;
  }
  if (const TiledMapRules::Requirement* r = Unmet(rules_, survey.classes)) {
    Refuse(engine.log(), file,
           "the level cannot be played: it has no " + r->what + " (an object of class " +
               ClassList(r->classes) + ")",
           error);
    return nullptr;
  }
  // Built as one template: every object of the map wakes only once the whole map is in place.
  const Template level{build.name(), [&build](GameObject& root) { build.Build(root); }};
  // The template's lambda holds `build` by reference, so `level` must not be kept beyond this
  // function. The problems are read after this call because Build adds to them while it fills the
  // root.
  GameObject& root = engine.Instantiate(level, parent);
  Finish(engine.log(), build.problems().lines(), error);
  return &root;
}

GameObject* TiledMapLoader::Load(Engine& engine, std::string_view resourcePath, Transform* parent,
                                 std::string* error) const {
  std::string file(resourcePath);
  // The test is case-sensitive: "1_1" becomes "1_1.tmj", and so would "1_1.TMJ" become
  // "1_1.TMJ.tmj".
  if (!file.ends_with(".tmj")) file += ".tmj";
  if (!resources_) {
    Refuse(engine.log(), file, "no resource root to load levels from", error);
    return nullptr;
  }
  std::string readError;
  // Too big is told before a byte is read: a file of a million objects costs only its stat.
  if (auto path = resources_->Resolve(file, &readError)) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(*path, ec);
    // With `ec`, file_size reports a failure instead of throwing. A path that doesn't resolve or a
    // size that can't be had is not refused here: ReadText decides about the file, and the parse
    // gets the same byte limit.
    if (!ec && bytes > rules_.budget.fileBytes) {
      Refuse(engine.log(), file,
             "the level file is refused: it is too big (" + std::to_string(bytes) +
                 " bytes, at most " + std::to_string(rules_.budget.fileBytes) + ")",
             error);
      return nullptr;
    }
  }
  auto text = resources_->ReadText(file, &readError);
  if (!text) {
    Refuse(engine.log(), file, "cannot load the level: " + readError, error);
    return nullptr;
  }
  std::string why;
  auto map = JsonLimits{rules_.budget.fileBytes, rules_.budget.depth}.Parse(*text, why);
  if (!map) {
    Refuse(engine.log(), file, "the level file is refused: " + why, error);
    return nullptr;
  }
  return LoadMap(engine, *map, file, parent, error);
}

}  // namespace engine
