/*
 * Brings one reward to the player, with a dialog if possible and without one if not. Both forms of
 * Show end in the one taking a RewardClaim, which either opens EarnItemDialog and gives it the
 * claim, or pays at once and runs onClosed.
 */
#include "game/rewards/reward_hand_out.hpp"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/flow/base_scene.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "game/rewards/reward_claim.hpp"

namespace game {

void RewardHandOut::Credit(engine::Engine& engine, BoosterType kind, int amount) {
  if (!RewardClaim::Credit(kind, amount))
    engine.log().Error("reward: no game manager to credit " + std::string(engine::EnumName(kind)) +
                       " x" + std::to_string(amount));
}

void RewardHandOut::Show(engine::Engine& engine, BaseScene* scene, BoosterType kind, int amount,
                         std::function<void()> onClosed) {
  // The claim writes the reward down as it is made, before any dialog opens.
  Show(engine, scene, std::make_shared<RewardClaim>(kind, amount), std::move(onClosed));
}

void RewardHandOut::Show(engine::Engine& engine, BaseScene* scene,
                         std::shared_ptr<RewardClaim> claim, std::function<void()> onClosed) {
  if (!claim) return;
  if (!scene || !engine.templates().Has(EarnItemDialog::kPath)) {
    engine.log().Warn(std::string("reward: ") + (scene ? "no reward dialog" : "no scene") +
                      " to show it in; credited at once");
    // Pay() also answers false for a claim paid before, so paid() is asked first to keep that from
    // being logged as an error.
    if (!claim->paid() && !claim->Pay())
      engine.log().Error("reward: no game manager to credit " +
                         std::string(engine::EnumName(claim->kind())) + " x" +
                         std::to_string(claim->amount()) + " now; it is paid at the next start");
    if (onClosed) onClosed();
    return;
  }
  // Held until the dialog takes it; a dialog that never shows, or goes before its flight
  // ends, lets it go, and that pays it.
  scene->OpenDialog<EarnItemDialog>(
      EarnItemDialog::kPath,
      [claim, onClosed](EarnItemDialog& dialog) {
        // The listener is added before the claim is loaded, so it is in place whatever loading
        // starts. The lambda holds its own share of the claim, which keeps it alive until the
        // dialog is set up.
        if (onClosed) dialog.onClose.AddListener(onClosed);
        dialog.LoadClaim(claim, std::nullopt);
      },
      true, EarnItemDialog::kBackdrop);
}

}  // namespace game
