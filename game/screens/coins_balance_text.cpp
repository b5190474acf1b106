/*
 * Writes the stored balance into a label at the start, then rewrites it whenever the coin system
 * reports a new number, until the component is destroyed.
 */
#include "game/screens/coins_balance_text.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/game_manager.hpp"
#include "game/screens/level_labels.hpp"

namespace game {

int CoinsBalanceText::Balance() {
  return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, GameConfig::initialCoins);
}

void CoinsBalanceText::Start() {
  // Shown before subscribing, so the label is filled even when there is no coin system to report
  // changes.
  Show(Balance());
  if (GameManager* gm = GameManager::Instance; gm && gm->coinsSystem)
    subscription_ = gm->coinsSystem->Subscribe([this](int coins) { Show(coins); }, &gameObject());
}

void CoinsBalanceText::OnDestroy() {
  // The callback captures this, so it must be removed before the component goes. An id of 0 means
  // Start never subscribed.
  if (GameManager* gm = GameManager::Instance; gm && gm->coinsSystem && subscription_)
    gm->coinsSystem->Unsubscribe(subscription_);
}

void CoinsBalanceText::Show(int coins) {
  if (engine::Text* t = balanceText.Get()) t->SetText(LevelLabels::Digits(coins, 3));
}

void CoinsBalanceText::RegisterType(engine::TypeRegistry& types) {
  types.Register<CoinsBalanceText>("CoinsBalanceText")
      .Field("balanceText", &CoinsBalanceText::balanceText);
}

}  // namespace game
