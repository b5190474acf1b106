#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/core/callback_list.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The coin balance shown on a dialog: the number in `balanceText`, kept up to date while the
// dialog is open.
class CoinsBalanceText : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::Text> balanceText;

  // The balance as the coin system keeps it ("coins_number").
  static int Balance();

  void Start() override;
  void OnDestroy() override;

 private:
  void Show(int coins);

  SubscriptionId subscription_ = 0;
};

}  // namespace game
