#include "engine/resources/tiled_map_loader.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/tiled_map_build.hpp"

namespace engine {

namespace {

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
  for (const TiledMapRules::Requirement& r : rules.required) {
    const bool met = std::any_of(classes.begin(), classes.end(), [&](const std::string& c) {
      return std::find(r.classes.begin(), r.classes.end(), c) != r.classes.end();
    });
    if (!met) return &r;
  }
  return nullptr;
}

std::string ClassList(const std::vector<std::string>& classes) {
  std::string out;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    if (i > 0) out += i + 1 == classes.size() ? " or " : ", ";
    out += TiledQuoted(classes[i]);
  }
  return out;
}

}  // namespace

GameObject* TiledMapLoader::LoadMap(Engine& engine, const nlohmann::json& map,
                                    std::string_view file, Transform* parent,
                                    std::string* error) const {
  TiledMapBuild build(engine, map, file, resources_);
  std::string headerError;
  if (!build.ReadHeader(headerError)) {
    Finish(engine.log(), {std::string(file) + ": not a Tiled map: " + headerError}, error);
    return nullptr;
  }
  if (!rules_.required.empty()) {
    if (const TiledMapRules::Requirement* r = Unmet(rules_, build.ObjectClasses())) {
      Finish(engine.log(),
             {std::string(file) + ": the level cannot be played: it has no " + r->what +
              " (an object of class " + ClassList(r->classes) + ")"},
             error);
      return nullptr;
    }
  }
  // Built as one template: every object of the map wakes only once the whole map is in place.
  const Template level{build.name(), [&build](GameObject& root) { build.Build(root); }};
  GameObject& root = engine.Instantiate(level, parent);
  Finish(engine.log(), build.problems().lines(), error);
  return &root;
}

GameObject* TiledMapLoader::Load(Engine& engine, std::string_view resourcePath, Transform* parent,
                                 std::string* error) const {
  std::string file(resourcePath);
  if (!file.ends_with(".tmj")) file += ".tmj";
  if (!resources_) {
    Finish(engine.log(), {file + ": no resource root to load levels from"}, error);
    return nullptr;
  }
  std::string readError;
  auto text = resources_->ReadText(file, &readError);
  if (!text) {
    Finish(engine.log(), {file + ": cannot load the level: " + readError}, error);
    return nullptr;
  }
  nlohmann::json map;
  try {
    map = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    Finish(engine.log(), {file + ": the file is not valid JSON: " + e.what()}, error);
    return nullptr;
  }
  return LoadMap(engine, map, file, parent, error);
}

}  // namespace engine
