/*
 * Swaps a dialog for the coin shop and chains the way back through the shop's onClose. Whatever
 * can refuse the swap is tested before the dialog is closed, so a false result leaves it as it
 * was.
 */
#include "game/screens/coin_shop_detour.hpp"

#include <utility>

#include "engine/core/engine.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"

namespace game {

bool CoinShopDetour::Open(BaseDialog& dialog, const std::string& reopenPath,
                          std::function<void(BaseDialog&)> onReopened) {
  BaseScene* scene = dialog.parentScene.Get();
  if (!scene || dialog.isClosing()) return false;
  if (!dialog.engine().templates().Has(kBuyCoinsDialog)) {
    dialog.log().Warn(std::string("coin shop: no dialog template \"") + kBuyCoinsDialog +
                      "\"; the dialog stays");
    return false;
  }
  dialog.Close();
  engine::Handle<BaseScene> owner(scene);
  scene->OpenDialog<BaseDialog>(
      kBuyCoinsDialog,
      [owner, reopenPath, onReopened = std::move(onReopened)](BaseDialog& shop) {
        // This runs long after Open has returned, so it holds copies of the path and callback, and
        // a handle that is tested in case the scene has gone.
        shop.onClose.AddListener([owner, reopenPath, onReopened] {
          if (BaseScene* s = owner.Get())
            s->OpenDialog<BaseDialog>(reopenPath, onReopened, true, BaseScene::kDialogBackdrop);
        });
      },
      true, BaseScene::kDialogBackdrop);
  return true;
}

}  // namespace game
