/*
 * Builds the coin and lives counters that sit over the daily dialogs. Each function makes a panel,
 * puts the icon and texts in it, adds the counter component and gives it those pieces through its
 * fields. EarnItemDialog looks these components up by type to learn where a reward icon should
 * land.
 */
#include "game/rewards/dialog_counters.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/buy_coins_widget.hpp"
#include "game/rewards/buy_lives_wigdet.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

namespace {

constexpr engine::Vec2 kCounterSize{210, 56};
constexpr engine::Vec2 kCoinsAt{515, 320};
// The centers are 230 apart and the panels 210 wide, which leaves a gap of 20.
constexpr engine::Vec2 kLivesAt{285, 320};

}  // namespace

engine::GameObject& BuildCoinsCounter(InterfacePieces& ui, engine::GameObject& root) {
  engine::Image& panel =
      ui.Picture("BuyCoinsWidget", root, "Art/Ui#ui/hud_panel", kCounterSize, kCoinsAt);
  // The 56-wide icon centered at -77 starts at -105, flush with the left edge of the 210-wide
  // panel.
  ui.Picture("Icon", panel.gameObject(), "Art/Ui#ui/hud_icon_coin", {56, 56}, {-77, 0})
      .raycastTarget = false;
  auto& counter = panel.gameObject().AddComponent<BuyCoinsWidget>();
  counter.numCoinsText = &ui.Caption("Coins", panel.gameObject(), "0", 30, {130, 50}, {20, 0});
  return panel.gameObject();
}

engine::GameObject& BuildLivesCounter(InterfacePieces& ui, engine::GameObject& root) {
  engine::Image& panel =
      ui.Picture("BuyLivesWidget", root, "Art/Ui#ui/hud_panel", kCounterSize, kLivesAt);
  engine::Image& heart =
      ui.Picture("Icon", panel.gameObject(), "Art/Ui#ui/hud_icon_lives", {56, 56}, {-77, 0});
  heart.raycastTarget = false;
  // Shares the heart's spot and starts hidden.
  engine::Image& infinite =
      ui.Sized("Infinite", panel.gameObject(), "Art/Ui#ui/icon_infinite_life", {52, 52}, {-77, 0});
  infinite.raycastTarget = false;
  infinite.gameObject().SetActive(false);
  auto& counter = panel.gameObject().AddComponent<BuyLivesWigdet>();
  auto& sprites = root.engine().ModuleOrCreate<engine::RenderModule>().sprites();
  counter.lifeImage = &heart;
  // Taken from the heart just built, so the lit picture is named in one place only.
  counter.enabledLifeSprite = heart.sprite;
  counter.disabledLifeSprite = sprites.Find("Art/Ui#ui/hud_heart_off");
  counter.infiniteIcon = &infinite.gameObject();
  counter.numLivesText = &ui.Caption("Lives", panel.gameObject(), "0", 30, {60, 50}, {-20, 0});
  counter.timeToNextLifeText =
      &ui.Caption("Timer", panel.gameObject(), "Full", 22, {100, 40}, {50, 0});
  return panel.gameObject();
}

}  // namespace game
