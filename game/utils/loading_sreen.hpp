#pragma once

#include "engine/core/component.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// A full-screen "loading" cover of a scene, hidden when the scene opens and shown on demand.
class LoadingSreen : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The cover of the open scene; null while there is none.
  static LoadingSreen* Instance;

  // Shows the cover of Instance (nothing without one).
  static void Show();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
