#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/resources/tiled_property_reader.hpp"

namespace engine {

class Component;
class Engine;
class GameObject;
class TiledProblems;
class TypeRegistry;
struct FieldInfo;

// Sets the registered fields a map's properties name, on the objects made from the map.
// A property goes to the first component of the object that has the field, or to the named
// one with "Component.field". Fields that name objects (a Tiled object id, a name) and fields
// holding objects or lists wait until every object of the map exists: SetPending() sets them.
class TiledFieldSetter {
 public:
  TiledFieldSetter(Engine& engine, TiledProblems& problems);

  // The map object `id` became `o` (object references name it by that id).
  void Remember(std::int64_t id, GameObject& o, const std::string& label);
  // Sets (or keeps for later) each property on its field of `o`; unknown fields are reported.
  void Apply(GameObject& o, const std::vector<TiledProperty>& properties, const std::string& label);
  // One field of one component, now.
  void SetOn(Component& c, std::string_view field, const Value& value, const std::string& label);
  // The same, false and the reason when the field cannot take the value.
  bool TrySet(Component& c, std::string_view field, const Value& value, std::string& error);
  // The fields that name objects, once every object of the map exists.
  void SetPending();

  // The first component of `o` that is a `typeName` (registered), or null.
  Component* ComponentOf(const GameObject& o, std::string_view typeName) const;
  bool IsA(const Component& c, std::string_view typeName) const;
  TypeRegistry& types() const { return types_; }

 private:
  struct PendingField {
    Handle<GameObject> object;
    std::string where;
    std::string field;
    Value value;
  };

  GameObject* ResolveObject(const Value& v) const;
  // The field a property names, found as the registry's SetField finds it; null (and the
  // reason) when no component has it.
  const FieldInfo* TargetField(const GameObject& o, std::string_view field,
                               std::string& reason) const;

  Engine& engine_;
  TypeRegistry& types_;
  TiledProblems& problems_;
  FieldContext context_;
  std::unordered_map<std::int64_t, Handle<GameObject>> byId_;
  std::vector<Handle<GameObject>> made_;
  std::vector<PendingField> pending_;
};

}  // namespace engine
