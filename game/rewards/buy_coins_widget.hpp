#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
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
  // Where the counter sits: on the level map (a shop's own comes on over it there), and over
  // a level, below the heads-up display's counters.
  static constexpr engine::Vec2 kLevelMapPlace{390, 285};
  static constexpr engine::Vec2 kInLevelPlace{500, 240};

  engine::Handle<engine::Text> numCoinsText;
  // The plus button; shown only on the level map, the one place it opens the shop from.
  engine::Handle<engine::GameObject> buyButton;

  // The counter's look, as every screen and dialog shows it: the coin, the balance and a plus
  // button, at `at` in `parent`, named "BuyCoinsWidget".
  static BuyCoinsWidget& Build(engine::GameObject& parent, engine::Vec2 at);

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
