#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/core/callback_list.hpp"

namespace engine {
class GameObject;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The coin counter: the balance written with thousands separators ("12,000"), kept up to date
// while it lives; its button opens the coin shop on the level map. Reward icons of coins fly
// to it.
class BuyCoinsWidget : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr const char* kBuyCoinsDialog = "Prefabs/Dialogs/BuyCoinsDialog";

  engine::Handle<engine::Text> numCoinsText;

  // 12000 -> "12,000"; below 0 reads "0".
  static std::string ThousandsText(long long value);

  // Opens the coin shop, only on the level map while it takes clicks.
  void OnBuyButtonPressed();

  void Start() override;
  void OnDestroy() override;

 private:
  void Show(int coins);

  SubscriptionId subscription_ = 0;
};

}  // namespace game
