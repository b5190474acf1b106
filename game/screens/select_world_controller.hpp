#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class Image;
struct Sprite;
class TypeRegistry;
}  // namespace engine

namespace game {

// The world page's dots, one per world; the selected world's dot is lit.
class SelectWorldController : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::GameObject> indicatorDotGroup;
  std::shared_ptr<engine::Sprite> selectDotSprite;
  std::shared_ptr<engine::Sprite> unSelectDotSprite;
  std::vector<engine::Handle<engine::Image>> indicatorDots;

  // Lights the dot of GameManager's selected world.
  void UpdateIndicatorDots();

  void Start() override;
};

}  // namespace game
