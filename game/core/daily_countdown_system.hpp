#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "engine/core/component.hpp"
#include "game/core/callback_list.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The countdown shared by the level map's daily features: each tells its widget whether the
// feature can be used now or how long the player must wait. The counts and last-time stamps
// live in the player profile (PlayerInfoManager); a system keeps no stored state of its own.
// Whenever a feature becomes available it raises GameManager::levelWidgetAvailableTips.
//
// A system is waiting (countdown running) or available (finish reported). It re-evaluates
// when it starts, on resume from a pause and after each recorded use; crossing midnight while
// a countdown runs does not stop it.
//
// A concrete system says when it waits and for how long (WaitSeconds) and what a new
// subscriber is told (IsWaitingForSubscriber).
class DailyCountdownSystem : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Time left, on every tick and when a wait is reported.
  CallbackList<std::chrono::seconds> onCountdownUpdated;
  // The feature is available.
  CallbackList<> onCountdownFinished;
  bool isRunningCountdown = false;
  float accTime = 0;  // seconds of frame time toward the next tick
  std::chrono::seconds timeSpan{0};
  bool needUpdateCountDownTime = false;  // paused: re-evaluate on resume

  // Adds both listeners, then tells every subscriber the state: the running countdown while
  // the subscription rule says "waiting", else "finished". `owner`, when given, drops the
  // listeners once that object is destroyed.
  SubscriptionId Subscribe(std::function<void(std::chrono::seconds)> updateCallback,
                           std::function<void()> finishCallback,
                           const engine::GameObject* owner = nullptr);
  void Unsubscribe(SubscriptionId subscription);

  // Waits when the rule says so, else reports "available".
  void UpdateCountdownInfo();
  void StartCountdown(int seconds);
  void StopCountdown();

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 protected:
  // Whole seconds to wait now, or nullopt when the feature is available.
  virtual std::optional<int> WaitSeconds() const = 0;
  // Whether a new subscriber is told to wait (the default: whenever WaitSeconds says so).
  virtual bool IsWaitingForSubscriber() const { return WaitSeconds().has_value(); }

  // Seconds left of a wait of `length` seconds that began `elapsed` seconds ago, rounded up
  // (so the countdown never ends before the rule would allow the feature) and kept within 0
  // to `length` (a clock set back cannot make a wait longer than its length).
  static int RemainingOf(int length, double elapsed);

 private:
  SubscriptionId nextSubscription_ = 1;
};

}  // namespace game
