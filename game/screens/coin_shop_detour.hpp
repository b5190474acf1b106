#pragma once

#include <functional>
#include <string>

namespace game {

class BaseDialog;

// "Not enough coins": the dialog makes way for the coin shop and comes back when the shop
// closes. While the shop's template is missing, the dialog stays open (one log line per try),
// so the player is never left without a dialog.
class CoinShopDetour {
 public:
  static constexpr const char* kBuyCoinsDialog = "Prefabs/Dialogs/BuyCoinsDialog";

  // Only for a dialog opened by a scene: closes `dialog`, opens the coin shop on the same
  // scene and, when the shop closes, opens `reopenPath` there again, handing the new dialog to
  // `onReopened` (when given). True when the shop is on its way.
  static bool Open(BaseDialog& dialog, const std::string& reopenPath,
                   std::function<void(BaseDialog&)> onReopened = {});
};

}  // namespace game
