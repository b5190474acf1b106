#include "game/rewards/dialog_counters.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/screens/coins_balance_text.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

engine::GameObject& BuildCoinsCounter(InterfacePieces& ui, engine::GameObject& root) {
  engine::Image& panel =
      ui.Picture("BuyCoinsWidget", root, "Art/Ui#ui/hud_panel", {210, 56}, {515, 320});
  ui.Picture("Icon", panel.gameObject(), "Art/Ui#ui/hud_icon_coin", {56, 56}, {-77, 0})
      .raycastTarget = false;
  auto& balance = panel.gameObject().AddComponent<CoinsBalanceText>();
  balance.balanceText = &ui.Caption("Coins", panel.gameObject(), "000", 30, {130, 50}, {20, 0});
  return panel.gameObject();
}

}  // namespace game
