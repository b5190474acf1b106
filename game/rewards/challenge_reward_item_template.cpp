#include "game/rewards/challenge_reward_item_template.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

// Drawn inside rows the dialog enlarges (see its template): the pictures at their share of
// their native size there read as large as the texts.
constexpr engine::Vec2 kEntrySize{62, 76};
constexpr engine::Vec2 kIconAt{0, 12};
constexpr engine::Vec2 kHeartSize{33, 33};
constexpr int kAmountFont = 18;
constexpr engine::Vec2 kAmountBox{62, 24};
constexpr engine::Vec2 kAmountAt{0, -26};

}  // namespace

void BuildChallengeRewardItemTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine());
  engine::RectTransform::Of(root).sizeDelta = kEntrySize;
  ui.Picture("Icon", root, "Art/Ui#ui/booster_HealthPack", {112, 112}, kIconAt).raycastTarget =
      false;
  ui.Caption("Amount", root, "x1", kAmountFont, kAmountBox, kAmountAt).raycastTarget = false;
}

void BuildChallengeInfiniteLifeItemTemplate(engine::GameObject& root) {
  InterfacePieces ui(root.engine());
  engine::RectTransform::Of(root).sizeDelta = kEntrySize;
  engine::Image& heart =
      ui.Sized("Icon", root, "Art/Ui#ui/icon_infinite_life", kHeartSize, kIconAt);
  heart.raycastTarget = false;
  ui.Caption("Amount", root, "x1h", kAmountFont, kAmountBox, kAmountAt).raycastTarget = false;
}

}  // namespace game
