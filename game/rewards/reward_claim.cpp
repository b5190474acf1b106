#include "game/rewards/reward_claim.hpp"

#include <string>

#include "engine/core/field_codec.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

RewardClaim::~RewardClaim() {
  Pay();
}

void RewardClaim::Pay() {
  if (paid_) return;
  paid_ = true;
  Credit(kind_, amount_);
}

bool RewardClaim::Credit(BoosterType kind, int amount) {
  if (amount <= 0) return true;
  GameManager* gm = GameManager::Instance;
  switch (kind) {
    case BoosterType::Coin:
      if (!gm || !gm->coinsSystem) return false;
      gm->coinsSystem->BuyCoins(amount);
      return true;
    case BoosterType::Lives:
      if (!gm || !gm->livesSystem) return false;
      gm->livesSystem->AddInfiniteLife(amount);
      return true;
    case BoosterType::None:
      return true;
    default:
      if (!PlayerInfoManager::BoundEngine()) return false;
      PlayerInfoManager::UpdateBoosterNumber(amount, std::string(engine::EnumName(kind)));
      return true;
  }
}

}  // namespace game
