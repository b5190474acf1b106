#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "game/core/callback_list.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The coin balance ("coins_number"): credited by exchanged golds, purchases and rewards,
// debited by every coin price. Never below 0 and stored at once; listeners hear every change.
class CoinsSystem : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  CallbackList<int> onCoinsUpdated;

  // Credits `amount` (reported to the bridge as earned "Diamond" when at least 1).
  void BuyCoins(int amount);
  // Debits `amount`, leaving at least 0; callers check the balance and report the spending.
  void SpendCoins(int amount);

  // Adds a listener; it is not called at once. `owner`, when given, drops it once that object
  // is destroyed.
  SubscriptionId Subscribe(std::function<void(int)> callback,
                           const engine::GameObject* owner = nullptr);
  void Unsubscribe(SubscriptionId subscription);

  int Coins() const;

 private:
  void Store(long long coins);

  SubscriptionId nextSubscription_ = 1;
};

}  // namespace game
