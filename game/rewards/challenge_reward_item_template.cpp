#include "game/rewards/challenge_reward_item_template.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

constexpr engine::Vec2 kEntrySize{84, 90};

}  // namespace

void BuildChallengeRewardItemTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine());
  engine::RectTransform::Of(root).sizeDelta = kEntrySize;
  ui.Picture("Icon", root, "Art/Ui#ui/booster_HealthPack", {112, 112}, {0, 12}).raycastTarget =
      false;
  ui.Caption("Amount", root, "x1", 24, {84, 30}, {0, -30}).raycastTarget = false;
}

void BuildChallengeInfiniteLifeItemTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine());
  engine::RectTransform::Of(root).sizeDelta = kEntrySize;
  engine::Image& heart = ui.Sized("Icon", root, "Art/Ui#ui/icon_infinite_life", {46, 46}, {0, 12});
  heart.raycastTarget = false;
  ui.Caption("Amount", root, "x1h", 24, {84, 30}, {0, -30}).raycastTarget = false;
}

}  // namespace game
