/*
 * Runs one wait at a time in whole seconds and reports it through two callback lists.
 * UpdateCountdownInfo asks the derived class's WaitSeconds and either starts a countdown or
 * announces availability; Update then turns frame time into ticks until StopCountdown makes the
 * same announcement. Start and a resume both lead back to UpdateCountdownInfo, so the time left is
 * worked out afresh there instead of being carried on from timeSpan.
 */
#include "game/core/daily_countdown_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

SubscriptionId DailyCountdownSystem::Subscribe(
    std::function<void(std::chrono::seconds)> updateCallback, std::function<void()> finishCallback,
    const engine::GameObject* owner) {
  const SubscriptionId id = nextSubscription_++;
  std::shared_ptr<engine::LifeToken> token = owner ? owner->Token() : nullptr;
  // One id goes into both lists, so Unsubscribe can remove the pair with a single value.
  onCountdownUpdated.Add(id, std::move(updateCallback), token);
  onCountdownFinished.Add(id, std::move(finishCallback), token);
  if (IsWaitingForSubscriber())
    onCountdownUpdated.Invoke(timeSpan);
  else
    onCountdownFinished.Invoke();
  return id;
}

void DailyCountdownSystem::Unsubscribe(SubscriptionId subscription) {
  onCountdownUpdated.Remove(subscription);
  onCountdownFinished.Remove(subscription);
}

void DailyCountdownSystem::UpdateCountdownInfo() {
  // Cleared first so that the "available" branch leaves no old countdown ticking; StartCountdown
  // sets it again.
  isRunningCountdown = false;
  if (const auto wait = WaitSeconds()) {
    StartCountdown(*wait);
    return;
  }
  onCountdownFinished.Invoke();
  GameManager::levelWidgetAvailableTips = true;
}

void DailyCountdownSystem::StartCountdown(int seconds) {
  timeSpan = std::chrono::seconds(seconds);
  accTime = 0;  // a new countdown's first second is a whole one
  isRunningCountdown = true;
  onCountdownUpdated.Invoke(timeSpan);
}

void DailyCountdownSystem::StopCountdown() {
  isRunningCountdown = false;
  onCountdownFinished.Invoke();
  GameManager::levelWidgetAvailableTips = true;
}

void DailyCountdownSystem::Start() {
  // A second manager object removes itself before it could count anything.
  if (!gameObject().IsBeingDestroyed()) UpdateCountdownInfo();
}

void DailyCountdownSystem::Update() {
  if (!isRunningCountdown) return;
  accTime += time().deltaTime;
  if (accTime < 1.0f) return;
  // The fraction past the second is kept, so the countdown keeps pace with the clock.
  accTime -= 1.0f;
  // At most one second comes off per frame: a 2.5-second frame leaves 1.5 in accTime, and the next
  // frame ticks again.
  timeSpan -= std::chrono::seconds(1);
  onCountdownUpdated.Invoke(timeSpan);
  // Listeners get the update with zero before they get the finish.
  if (timeSpan.count() <= 0) StopCountdown();
}

void DailyCountdownSystem::OnApplicationPause(bool paused) {
  if (paused) {
    needUpdateCountDownTime = true;
  } else if (needUpdateCountDownTime) {
    // The flag is used up here, so an unpause without a pause before it changes nothing.
    needUpdateCountDownTime = false;
    UpdateCountdownInfo();
  }
}

int DailyCountdownSystem::RemainingOf(int length, double elapsed) {
  const double left =
      std::clamp(static_cast<double>(length) - elapsed, 0.0, static_cast<double>(length));
  // For a length of 1200, 100.4 elapsed leaves 1099.6 and gives 1100; -50 elapsed gives 1200, and
  // 1300 elapsed gives 0.
  return static_cast<int>(std::ceil(left));
}

void DailyCountdownSystem::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyCountdownSystem>("DailyCountdownSystem")
      .Field("isRunningCountdown", &DailyCountdownSystem::isRunningCountdown)
      .Field("accTime", &DailyCountdownSystem::accTime)
      .Property<int>(
          "timeSpan",
          [](const DailyCountdownSystem& s) { return static_cast<int>(s.timeSpan.count()); },
          [](DailyCountdownSystem& s, int seconds) { s.timeSpan = std::chrono::seconds(seconds); })
      .Field("needUpdateCountDownTime", &DailyCountdownSystem::needUpdateCountDownTime)
      .Op("UpdateCountdownInfo", &DailyCountdownSystem::UpdateCountdownInfo)
      .Op("StartCountdown", &DailyCountdownSystem::StartCountdown)
      .Op("StopCountdown", &DailyCountdownSystem::StopCountdown);
}

}  // namespace game
