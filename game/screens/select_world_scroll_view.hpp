#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class Scrollbar;
class TypeRegistry;
}  // namespace engine

namespace game {

class SelectWorldController;

// The world carousel, on its content object: the children are the world cards in order, each
// with a child "Image" (the card's button and picture) and a child "Lock". Cards beyond the
// reached world are locked; while the screen is touched the carousel follows its scroll bar,
// released it eases onto the card under it, which grows, brightens and becomes the selected
// world; its button answers only when the world is open. It opens on the highest reached world.
class SelectWorldScrollView : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr float kSmallScale = 0.7f;
  static constexpr float kDimAlpha = 0.7f;
  static constexpr float kEase = 0.1f;  // of the way per frame

  engine::Handle<SelectWorldController> selectWorldController;
  engine::Handle<engine::Scrollbar> scrollbar;
  float scrollPosition = 0;
  std::vector<float> positions;
  float distance = 0;

  // The card whose band (positions[i] +- distance/2, bounds excluded) holds `position`; -1
  // for none.
  int CardAt(float position) const;
  // The highest reached world, kept within [1, cards - 1].
  int highestWorld() const { return highest_; }

  // The card the carousel is on or easing to.
  int targetCard() const { return CardAt(scrollPosition); }
  // Turns the carousel `cards` cards on (a key press), within the first and the last.
  void TurnBy(int cards);
  engine::GameObject* Card(int index) const;

  void Start() override;
  void Update() override;

 private:
  int highest_ = 1;
};

}  // namespace game
