#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// A gift box on the check-in calendar's bar: locked until 7, 14 or 21 days of the month are
// checked in, then ready (glowing), then opened once its three rewards have been given, one
// reward dialog after the other. A box left after its first or second reward stays ready and
// gives the rest when pressed again.
class DailyPack : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr int kRewardsPerBox = 3;
  static constexpr float kOpenedIconScale = 0.8f;

  // Editor values.
  engine::Handle<engine::Text> labelText;
  engine::Handle<engine::Image> iconImage;
  engine::Handle<engine::Image> bgImage;
  engine::Handle<engine::GameObject> lightBorder;  // the glow of a ready box
  std::shared_ptr<engine::Sprite> gifBox1Sprite;
  std::shared_ptr<engine::Sprite> gifBox1OpenSprite;
  std::shared_ptr<engine::Sprite> gifBox2Sprite;
  std::shared_ptr<engine::Sprite> gifBox2OpenSprite;
  std::shared_ptr<engine::Sprite> gifBox3Sprite;
  std::shared_ptr<engine::Sprite> gifBox3OpenSprite;
  std::shared_ptr<engine::Sprite> gifBoxBg1;  // locked
  std::shared_ptr<engine::Sprite> gifBoxBg2;  // reached
  std::shared_ptr<engine::Material> uiGrayMaterial;
  std::shared_ptr<engine::Material> spriteDefaultMaterial;
  int gifLevel = 1;  // 1 to 3

  // Check-ins that open this box: 7, 14 or 21.
  int Threshold() const;
  // Reached and not yet opened this month.
  bool IsReady() const;

  void UpdateItem();
  // A ready box gives its next reward; nothing otherwise, or while its rewards are showing.
  void OnButtonPressed();

 private:
  void HandOut(int entry);

  bool handingOut_ = false;
};

}  // namespace game
