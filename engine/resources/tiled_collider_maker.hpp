#pragma once

#include <set>
#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Engine;
class GameObject;
class TiledFieldSetter;
class TiledProblems;
class Transform;

// Makes the static colliders of a map's terrain and solid tiles: an object under the level's
// root with a tag, a physics layer and one collider of a registered type.
class TiledColliderMaker {
 public:
  TiledColliderMaker(Engine& engine, TiledFieldSetter& fields, TiledProblems& problems)
      : engine_(engine), fields_(fields), problems_(problems) {}

  // A new collider object; null (reported once per type) when the collider type is not
  // registered. An unknown physics layer is reported and "Platform" used.
  GameObject* Make(Transform& parent, std::string name, Vec3 position, const char* colliderType,
                   const char* field, const Value& data, const std::string& tag,
                   const std::string& layer, const std::string& label);

 private:
  Engine& engine_;
  TiledFieldSetter& fields_;
  TiledProblems& problems_;
  std::set<std::string> missingColliders_;
};

}  // namespace engine
