/*
 * Keeps no balance of its own: Coins reads the saved number each time, and BuyCoins and SpendCoins
 * each work out a new total and hand it to Store, the one place that clamps, saves and then calls
 * the listeners. With nothing saved yet the balance counts as GameConfig::initialCoins.
 */
#include "game/core/coins_system.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/i_sdk_bridge.hpp"
#include "game/core/platform_access.hpp"

namespace game {

int CoinsSystem::Coins() const {
  return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, GameConfig::initialCoins);
}

// The total comes in as long long so that it cannot overflow before the clamp: 3 less 10 gives -7
// and is saved as 0, and a total above the int maximum is saved as that maximum.
void CoinsSystem::Store(long long coins) {
  const int value =
      static_cast<int>(std::clamp<long long>(coins, 0, std::numeric_limits<int>::max()));
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::CoinsNumber, value);
  onCoinsUpdated.Invoke(value);
}

void CoinsSystem::BuyCoins(int amount) {
  // An amount of 0 or less is not reported, but it still reaches Store and so still calls the
  // listeners.
  if (amount >= 1) {
    if (ISdkBridge* bridge = PlatformAccess::Bridge(engine()))
      bridge->EarnVirtualCurrency("Diamond", amount);
  }
  Store(static_cast<long long>(Coins()) + amount);
}

void CoinsSystem::SpendCoins(int amount) {
  Store(static_cast<long long>(Coins()) - amount);
}

SubscriptionId CoinsSystem::Subscribe(std::function<void(int)> callback,
                                      const engine::GameObject* owner) {
  const SubscriptionId id = nextSubscription_++;
  onCoinsUpdated.Add(id, std::move(callback), owner ? owner->Token() : nullptr);
  return id;
}

void CoinsSystem::Unsubscribe(SubscriptionId subscription) {
  onCoinsUpdated.Remove(subscription);
}

void CoinsSystem::RegisterType(engine::TypeRegistry& types) {
  types.Register<CoinsSystem>("CoinsSystem")
      .Op("BuyCoins", &CoinsSystem::BuyCoins)
      .Op("SpendCoins", &CoinsSystem::SpendCoins);
}

}  // namespace game
