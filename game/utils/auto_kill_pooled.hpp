#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class PooledObject;

// Ends an object's life `time` seconds after each activation: back to its pool when it came
// from one, else destroyed. For effects that show for a while and go.
class AutoKillPooled : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  float time = 2;                             // seconds of life (editor)
  engine::Handle<PooledObject> pooledObject;  // looked up when the component first starts
  float accTime = 0;                          // seconds lived since the last activation

  void OnEnable() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
