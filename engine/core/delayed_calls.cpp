/*
 * Keeps waiting calls in an unsorted list and, at each Tick, searches it for the earliest due one
 * until none is left. Each call is timed by game time or real time, chosen when it is made.
 */
#include "engine/core/delayed_calls.hpp"

#include <algorithm>

#include "engine/core/time.hpp"

namespace engine {

double DelayedCalls::Now(bool realTime) const {
  return realTime ? time_.realtimeSinceStartup : time_.time;
}

DelayedCallId DelayedCalls::After(double seconds, std::function<void()> action,
                                  std::shared_ptr<LifeToken> owner, bool realTime) {
  const DelayedCallId id = nextId_++;
  // An ownerless call and one whose owner is gone both lock to null; this flag tells them apart,
  // so Tick still fires the first.
  const bool owned = owner != nullptr;
  calls_.push_back(Call{id, Now(realTime) + std::max(0.0, seconds), realTime, std::move(action),
                        std::move(owner), owned});
  return id;
}

void DelayedCalls::Kill(DelayedCallId id) {
  std::erase_if(calls_, [id](const Call& c) { return c.id == id; });
}

void DelayedCalls::KillOwnedBy(const std::shared_ptr<LifeToken>& owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owned && c.owner.lock() == owner; });
}

bool DelayedCalls::IsPending(DelayedCallId id) const {
  return std::any_of(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
}

void DelayedCalls::Tick() {
  // Calls made by a firing call wait for the next tick, even with a zero delay.
  const DelayedCallId limit = nextId_;
  for (;;) {
    auto best = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->id >= limit || it->due > Now(it->realTime)) continue;
      if (best == calls_.end() || it->due < best->due || (it->due == best->due && it->id < best->id))
        best = it;
    }
    if (best == calls_.end()) return;
    // Taken out of the list before it runs, since the action may add or kill calls and so move the
    // elements.
    Call call = std::move(*best);
    calls_.erase(best);
    if (call.owned) {
      auto owner = call.owner.lock();
      if (!owner || !owner->alive) continue;
    }
    call.action();
  }
}

}  // namespace engine
