#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"

namespace game {

// Identifies one subscription to a time-based system; 0 is never handed out.
using SubscriptionId = std::uint64_t;

// The listeners of one event, called in subscription order. A listener may name the object
// that owns it: once that object is destroyed the listener is dropped, so a widget that dies
// without unsubscribing is never called. Listeners may subscribe and unsubscribe while being
// called; the change takes effect for the next call.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  void Add(SubscriptionId id, Callback callback, std::shared_ptr<engine::LifeToken> owner = {}) {
    if (callback) entries_.push_back({id, std::move(callback), std::move(owner)});
  }
  void Remove(SubscriptionId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }

  void Invoke(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owner && !e.owner->alive; });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.owner && !e.owner->alive) continue;
      e.callback(args...);
    }
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    SubscriptionId id;
    Callback callback;
    std::shared_ptr<engine::LifeToken> owner;
  };
  std::vector<Entry> entries_;
};

}  // namespace game
