#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class GameConfig;

// One coin pack of the coin shop: how many coins, and its price as the store gives it (or the
// catalogue's dollar price until the store has answered, or without a store).
class CoinsItem : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::Text> amountText;
  engine::Handle<engine::Text> priceText;

  // Shows pack `index` (1 to 6).
  void UpdateItemInfo(int index);

  // The price text of pack `index`: the store's when the bridge has it, else "$" + the
  // catalogue price in its shortest form ("$0.99", "$14.99").
  static std::string PriceText(const GameConfig& config, int index);
  // The catalogue price, shortest form: 0.99f -> "0.99".
  static std::string ShortestPrice(float price);
};

}  // namespace game
