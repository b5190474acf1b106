/*
 * Creates one child object with a tag, a physics layer and a collider whose type is looked up by
 * name at run time, then hands the shape data to the field setter.
 */
#include "engine/resources/tiled_collider_maker.hpp"

#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/resources/tiled_field_setter.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "engine/resources/tiled_problems.hpp"

namespace engine {

GameObject* TiledColliderMaker::Make(Transform& parent, std::string name, Vec3 position,
                                     const char* colliderType, const char* field, const Value& data,
                                     const std::string& tag, const std::string& layer,
                                     const std::string& label) {
  // Looked up before anything is created, so a missing type leaves no empty object behind.
  const TypeInfo* type = fields_.types().Find(colliderType);
  if (!type || !type->addTo) {
    // insert() succeeds once per type, so a map full of such terrain gives one report, under the
    // first object's label.
    if (missingColliders_.insert(colliderType).second)
      problems_.Report(label, std::string("no collider type ") + TiledQuoted(colliderType) +
                                  " is registered; terrain needing it is left out");
    return nullptr;
  }
  GameObject& o = engine_.CreateGameObject(std::move(name), &parent);
  o.transform().SetLocalPosition(position);
  o.SetTag(tag);
  int index = LayerFromName(layer);
  if (index < 0) {
    problems_.Report(label, "unknown physics layer " + TiledQuoted(layer) + "; \"" +
                                std::string(TiledMapLoader::kDefaultLayer) + "\" is used");
    index = LayerFromName(TiledMapLoader::kDefaultLayer);
  }
  o.SetLayer(index);
  Component& collider = type->addTo(o);
  // A value the field refuses is reported, and the object is still returned.
  fields_.SetOn(collider, field, data, label);
  return &o;
}

}  // namespace engine
