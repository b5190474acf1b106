#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/booster_type.hpp"

namespace engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// One day of the check-in calendar: its title ("Day7"), the reward of that calendar day with
// its amount, dimmed once the day is past, a tick once it is claimed, and today's background
// on today's cell.
class DailyItem : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Rewards/DailyItem";
  // Boosters are drawn larger than coins and hearts; their icons are halved in a cell.
  static constexpr float kBoosterIconScale = 0.5f;

  // Editor values.
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Image> iconImage;
  engine::Handle<engine::Image> bgImage;
  engine::Handle<engine::GameObject> mask;     // dims the cell
  engine::Handle<engine::GameObject> claimed;  // the claimed mark
  engine::Handle<engine::Text> amonutText;
  std::shared_ptr<engine::Sprite> currentDayBgSprite;
  std::shared_ptr<engine::Sprite> lifeIconSprie;
  std::shared_ptr<engine::Sprite> coinIconSprite;
  std::shared_ptr<engine::Sprite> goldIconSprite;
  std::shared_ptr<engine::Sprite> magnetIconSprite;
  std::shared_ptr<engine::Sprite> runShoesIconSprite;
  std::shared_ptr<engine::Sprite> bulletPackSprite;
  std::shared_ptr<engine::Sprite> healthPackSprite;
  std::shared_ptr<engine::Sprite> shieldIconSprite;

  // Day of the month this cell shows.
  int dayNumber = 1;

  void SetDays(int number);
  void UpdateItem();
  void OnButtonPressed() {}
  std::shared_ptr<engine::Sprite> GetBoosterIcon(BoosterType boosterType) const;

  void Awake() override;

 private:
  // The background a cell has when it is not today's (a dialog left open past midnight moves
  // today's background on).
  std::shared_ptr<engine::Sprite> dayBgSprite_;
};

}  // namespace game
