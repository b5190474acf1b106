#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// Dresses the level page in the look of the world being chosen (GameManager.selectedWorld):
// that world's sky and hills behind the level buttons and its name under the title. It
// follows the selected world whenever it changes.
class LevelPageLook : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::Image> sky;
  engine::Handle<engine::Image> far;
  engine::Handle<engine::Image> mid;
  engine::Handle<engine::Text> worldName;

  // Shows the look of `world` (world 1's for a world without one).
  void Apply(int world);
  // The world whose look shows (0 before the first).
  int shownWorld() const { return shown_; }

  void OnEnable() override;
  void Update() override;

 private:
  int SelectedWorld() const;

  int shown_ = 0;
};

}  // namespace game
