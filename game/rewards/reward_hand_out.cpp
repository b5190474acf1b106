#include "game/rewards/reward_hand_out.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

void RewardHandOut::Credit(engine::Engine& engine, BoosterType kind, int amount) {
  if (amount <= 0) return;
  GameManager* gm = GameManager::Instance;
  switch (kind) {
    case BoosterType::Coin:
      if (gm && gm->coinsSystem)
        gm->coinsSystem->BuyCoins(amount);
      else
        engine.log().Error("reward: no coins system; " + std::to_string(amount) +
                           " coins not credited");
      break;
    case BoosterType::Lives:
      if (gm && gm->livesSystem)
        gm->livesSystem->AddInfiniteLife(amount);
      else
        engine.log().Error("reward: no lives system; unlimited lives not credited");
      break;
    default:
      PlayerInfoManager::UpdateBoosterNumber(amount, std::string(engine::EnumName(kind)));
      break;
  }
}

void RewardHandOut::Show(engine::Engine& engine, BaseScene* scene, BoosterType kind, int amount,
                         std::function<void()> onClosed) {
  if (!scene || !engine.templates().Has(kEarnItemDialog)) {
    engine.log().Warn(std::string("reward: ") + (scene ? "no reward dialog" : "no scene") +
                      " to show it in; credited at once");
    Credit(engine, kind, amount);
    if (onClosed) onClosed();
    return;
  }
  scene->OpenDialog<BaseDialog>(
      kEarnItemDialog,
      [kind, amount, onClosed](BaseDialog& dialog) {
        if (onClosed) dialog.onClose.AddListener(onClosed);
        std::string error;
        if (dialog.engine().types().SendMessage(dialog.gameObject(), "LoadEarnItem",
                                                {std::string(engine::EnumName(kind)), amount}, {},
                                                error))
          return;
        dialog.log().Error("reward dialog: " + error + "; credited at once");
        Credit(dialog.engine(), kind, amount);
        dialog.Close();
      },
      true, kRewardDialogAlpha);
}

}  // namespace game
