#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {

struct Time;
using DelayedCallId = std::uint64_t;

// One-shot calls "after t s" on the game clock. Each call may name an owner (an object or a
// component's life token): when the owner dies first, the call is dropped unfired.
class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time_(time) {}

  DelayedCallId After(double seconds, std::function<void()> action,
                      std::shared_ptr<LifeToken> owner = nullptr, bool realTime = false);
  void Kill(DelayedCallId id);
  void KillOwnedBy(const std::shared_ptr<LifeToken>& owner);
  bool IsPending(DelayedCallId id) const;
  std::size_t Count() const { return calls_.size(); }

  // Fires every call that is due, in the order of their due times (then of creation).
  void Tick();

 private:
  struct Call {
    DelayedCallId id;
    double due;
    bool realTime;
    std::function<void()> action;
    std::weak_ptr<LifeToken> owner;
    bool owned;
  };
  double Now(bool realTime) const;

  const Time& time_;
  std::vector<Call> calls_;
  DelayedCallId nextId_ = 1;
};

}  // namespace engine
