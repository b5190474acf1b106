/*
 * Fills one wheel segment from the game configuration. UpdateItem looks the segment up in two
 * tables, one for the reward kind and one for the amount, then sets the icon and the text; without
 * a configuration or an entry it logs an error and leaves the segment as it was.
 */
#include "game/rewards/lucky_wheel_item.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/game_manager.hpp"
#include "game/rewards/reward_look.hpp"

namespace game {

// BoosterIcon reads the sprite fields by name, so their spelling here and there must match. The
// result is null for a kind without a field.
std::shared_ptr<engine::Sprite> LuckyWheelItem::GetBoosterIcon(BoosterType boosterType) const {
  return reward_look::BoosterIcon(*this, boosterType);
}

void LuckyWheelItem::UpdateItem(int index) {
  const GameConfig* config =
      GameManager::Instance ? GameManager::Instance->gameConfig.Get() : nullptr;
  if (!config) {
    log().Error("lucky wheel: no game configuration; segment " + std::to_string(index) +
                " shows nothing");
    return;
  }
  const auto kind = config->luckyWheelItemType.find(index);
  const auto amount = config->luckyWheelItemAmount.find(index);
  // Both tables must hold the index; a kind without an amount is refused too.
  if (kind == config->luckyWheelItemType.end() || amount == config->luckyWheelItemAmount.end()) {
    log().Error("lucky wheel: no segment " + std::to_string(index));
    return;
  }
  if (engine::Image* icon = iconImage.Get()) {
    // A kind without a sprite keeps the picture shown before.
    if (auto sprite = GetBoosterIcon(kind->second)) icon->sprite = sprite;
    // Everything but Lives and Coin counts as a booster here, Gold included. The scale is also set
    // for the other two, so a segment that changes kind does not keep the old one.
    const bool booster = kind->second != BoosterType::Lives && kind->second != BoosterType::Coin;
    const float scale = booster ? kBoosterIconScale : 1;
    icon->transform().SetLocalScale({scale, scale, 1});
    if (icon->sprite) icon->SetNativeSize();
  }
  if (engine::Text* t = amonutText.Get())
    t->SetText(kind->second == BoosterType::Lives ? reward_look::Hours(amount->second) + "h"
                                                  : "x" + std::to_string(amount->second));
}

void LuckyWheelItem::RegisterType(engine::TypeRegistry& types) {
  types.Register<LuckyWheelItem>("LuckyWheelItem")
      .Field("iconImage", &LuckyWheelItem::iconImage)
      .Field("amonutText", &LuckyWheelItem::amonutText)
      .Op("UpdateItem", &LuckyWheelItem::UpdateItem);
}

}  // namespace game
