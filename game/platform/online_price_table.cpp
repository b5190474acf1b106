/*
 * Guards one map of price texts with a mutex that each method holds until it returns, and hands
 * results out as copies, so what a caller holds cannot change under it.
 */
#include "game/platform/online_price_table.hpp"

namespace game {

bool OnlinePriceTable::AddIfAbsent(const std::string& productId, const std::string& price) {
  std::lock_guard lock(lock_);
  // try_emplace leaves an existing entry untouched and reports false: with "a" at "1", adding "a"
  // at "2" keeps "1".
  return prices_.try_emplace(productId, price).second;
}

std::optional<std::string> OnlinePriceTable::Find(const std::string& productId) const {
  std::lock_guard lock(lock_);
  if (auto it = prices_.find(productId); it != prices_.end()) return it->second;
  return std::nullopt;
}

bool OnlinePriceTable::Contains(const std::string& productId) const {
  std::lock_guard lock(lock_);
  return prices_.count(productId) > 0;
}

std::size_t OnlinePriceTable::Size() const {
  std::lock_guard lock(lock_);
  return prices_.size();
}

std::map<std::string, std::string> OnlinePriceTable::Snapshot() const {
  std::lock_guard lock(lock_);
  return prices_;
}

}  // namespace game
