#pragma once

#include <chrono>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/core/callback_list.hpp"

namespace engine {
class GameObject;
class Image;
struct Sprite;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The lives counter: the lives (or the unlimited-lives sign while they run), the wait for the
// next life ("Full" when there is none) and a buy button that opens the lives shop on the level
// map while lives are below the maximum. Reward icons of unlimited lives fly to it.
class BuyLivesWigdet : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr const char* kBuyLivesDialog = "Prefabs/Dialogs/BuyLivesDialog";
  static constexpr const char* kFullText = "Full";

  std::shared_ptr<engine::Sprite> enabledLifeSprite;
  std::shared_ptr<engine::Sprite> disabledLifeSprite;
  engine::Handle<engine::Image> lifeImage;
  engine::Handle<engine::GameObject> infiniteIcon;
  engine::Handle<engine::Text> numLivesText;
  engine::Handle<engine::Text> timeToNextLifeText;
  engine::Handle<engine::Image> buttonImage;
  std::shared_ptr<engine::Sprite> enabledButtonSprite;
  std::shared_ptr<engine::Sprite> disabledButtonSprite;

  // The counter's look on the level map: the heart with the lives (or the unlimited sign),
  // the wait for the next life and a plus button, at `at` in `parent`, named "BuyLivesWigdet".
  static BuyLivesWigdet& Build(engine::GameObject& parent, engine::Vec2 at);

  // Opens the lives shop, only below full lives and on the level map while it takes clicks.
  void OnBuyButtonPressed();

  // The countdown's two reports.
  void OnCountdownUpdated(std::chrono::seconds left, int lives);
  void OnCountdownFinished(int lives);

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowLives(int lives);

  SubscriptionId subscription_ = 0;
};

}  // namespace game
