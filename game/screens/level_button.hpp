#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class Image;
struct Sprite;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// One level of the chosen world on the level map's grid: its number, a lock above the reached
// level, the marks of the current level, the stars won there and the boss badge on every tenth
// level. Pressing an open level starts it through the button's scene transition.
class LevelButton : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  // "Prefabs/LevelButton", the button every page of the level grid is made of.
  static void BuildTemplate(engine::GameObject& root);
  static constexpr const char* kPath = "Prefabs/LevelButton";

  static constexpr const char* kBuyLivesDialog = "Prefabs/Dialogs/BuyLivesDialog";
  static constexpr const char* kLevelSceneObject = "LevelScene";

  int levelNumber = 0;
  engine::Handle<engine::Text> levelNumberText;
  engine::Handle<engine::Image> levelButtonImage;
  std::shared_ptr<engine::Sprite> openButtonSprite;
  std::shared_ptr<engine::Sprite> lockedButtonSprite;
  engine::Handle<engine::GameObject> bossLevelBg;  // carries a SpriteSwapper
  engine::Handle<engine::GameObject> currentLevelBorder;
  engine::Handle<engine::GameObject> currentLevelBg;
  engine::Handle<engine::GameObject> star1;
  engine::Handle<engine::GameObject> star2;
  engine::Handle<engine::GameObject> star3;
  // The small padlock of a locked level, beside its number.
  engine::Handle<engine::GameObject> lockBadge;
  static constexpr float kLockedNumberAlpha = 0.55f;
  static constexpr engine::Color kLockedTint{0.62f, 0.64f, 0.7f, 1};

  // Shows level `number` of the selected world: boss badge on multiples of 10, then the lock,
  // marks and stars (UpdateLevelButton).
  void SetLevelButton(int number);
  // Lock, current-level marks, boss badge state and stars from the stored progress.
  void UpdateLevelButton();
  // The button's click: locked does nothing; without lives the lives shop opens; otherwise
  // the level starts, or a toast says its level file is missing.
  void OnButtonPressed();

  // True while the button shows the lock (its level lies beyond the reached one).
  bool locked() const { return locked_; }

  // "Levels/World2/2_15" for world 2, level 15.
  static std::string LevelResource(int world, int level);

 private:
  static int SelectedWorld();

  bool locked_ = false;
};

}  // namespace game
