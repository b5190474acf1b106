/*
 * Fills one coin pack's two texts from the game configuration, looked up by pack index. The price
 * goes through PriceText, which asks the store first and falls back to the configured dollar
 * price.
 */
#include "game/rewards/coins_item.hpp"

#include <charconv>

#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/online_price_table.hpp"
#include "game/platform/velzo_game.hpp"

namespace game {

namespace {

// A missing index yields a zero or an empty string rather than an error, and the const map is
// never added to.
template <class Map>
auto ValueAt(const Map& map, int index) -> typename Map::mapped_type {
  auto it = map.find(index);
  return it != map.end() ? it->second : typename Map::mapped_type{};
}

}  // namespace

std::string CoinsItem::ShortestPrice(float price) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, price);
  // Without a precision, to_chars writes the fewest digits that read back as the same float, so
  // 14.99f gives "14.99" and 5.0f gives "5".
  if (error != std::errc{}) return "0";
  return std::string(buffer, end);
}

std::string CoinsItem::PriceText(const GameConfig& config, int index) {
  const std::string sku = ValueAt(config.shopCoinsSKU, index);
  // A pack without a store id skips the store lookup.
  if (const VelzoGame* sdk = VelzoGame::instance; sdk && sdk->OnlinePrices && !sku.empty())
    if (auto price = sdk->OnlinePrices->Find(sku)) return *price;
  return "$" + ShortestPrice(ValueAt(config.coinsItemPrice, index));
}

void CoinsItem::UpdateItemInfo(int index) {
  const GameManager* gm = GameManager::Instance;
  const GameConfig* config = gm ? gm->gameConfig.Get() : nullptr;
  if (!config) {
    log().Error("coin shop: no game configuration; pack " + std::to_string(index) + " stays blank");
    return;
  }
  if (engine::Text* t = amountText.Get())
    t->SetText(std::to_string(ValueAt(config->coinsItemAmount, index)));
  if (engine::Text* t = priceText.Get()) t->SetText(PriceText(*config, index));
}

void CoinsItem::RegisterType(engine::TypeRegistry& types) {
  types.Register<CoinsItem>("CoinsItem")
      .Field("amountText", &CoinsItem::amountText)
      .Field("priceText", &CoinsItem::priceText)
      .Op("UpdateItemInfo", &CoinsItem::UpdateItemInfo);
}

}  // namespace game
