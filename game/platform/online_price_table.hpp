#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace game {

// The store's localized price texts by product id, as the plug-in reports them. Written on
// the plug-in's thread, read by the coin shop on the main loop: every access takes the one
// lock. Entries are only ever added; the first price reported for a product stays.
class OnlinePriceTable {
 public:
  // Adds the entry unless the product already has one; answers whether it was added.
  bool AddIfAbsent(const std::string& productId, const std::string& price);
  std::optional<std::string> Find(const std::string& productId) const;
  bool Contains(const std::string& productId) const;
  std::size_t Size() const;
  std::map<std::string, std::string> Snapshot() const;

 private:
  mutable std::mutex lock_;
  std::map<std::string, std::string> prices_;
};

}  // namespace game
