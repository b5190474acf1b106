#pragma once

#include <chrono>
#include <functional>

#include "engine/core/component.hpp"
#include "game/core/callback_list.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The player's lives: one is taken per lost level, they come back one at a time on a 600 s
// countdown while below 15, and periods of unlimited lives can be granted. Lives lie in the
// store ("lives_number"), so do the countdown's end ("next_reward_life_time", rewritten every
// second) and the unlimited flag ("infinited_life_enabled"); lives regained while the game was
// closed or in the background are credited at start and on resume.
//
// States: full (lives >= 15, no countdown); counting (lives < 15, up to 600 s to the next
// life); unlimited (flag set, counting down to the end of the period, lives held at 15 or
// more, RemoveLife ignored). Lives stay within 0 to 30.
class LivesSystem : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Time left on the countdown and the lives, on every tick and on subscription.
  CallbackList<std::chrono::seconds, int> onCountdownUpdated;
  // The lives, when the countdown stops or lives are full.
  CallbackList<int> onCountdownFinished;
  bool isRunningCountdown = false;
  float accTime = 0;  // seconds of frame time toward the next tick
  std::chrono::seconds timeSpan{0};
  bool needUpdateCountDownTime = false;  // paused: recompute on resume

  // Adds both listeners, then reports the state to every subscriber: the countdown while
  // lives are below 15 or unlimited lives run, else "finished". `owner`, when given, drops the
  // listeners once that object is destroyed.
  SubscriptionId Subscribe(std::function<void(std::chrono::seconds, int)> updateCallback,
                           std::function<void(int)> finishCallback,
                           const engine::GameObject* owner = nullptr);
  void Unsubscribe(SubscriptionId subscription);

  // lives = min(lives + number, 30); full lives stop the countdown, else one starts if none runs.
  void AddLife(int number);
  // One life fewer (never below 0), unless unlimited lives run.
  void RemoveLife();
  // 15 more lives for 60 coins, reported as spent currency.
  void RefillLives();
  // Unlimited lives for `seconds`; a shorter grant while a longer period runs changes nothing.
  void AddInfiniteLife(int seconds);

  void StartCountdown(int timeToNextLife);
  // Does nothing while unlimited lives run.
  void StopCountdown();
  // Stores now + `seconds` as the countdown's end.
  void SetTimeToNextLife(int seconds);
  // Recomputes lives and the countdown from the stored end.
  void UpdateCountdownInfo();

  int Lives() const;
  bool IsInfiniteLife() const;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void StoreLives(int lives);
  void NotifyUpdated();
  static int WholeSeconds(double seconds);

  SubscriptionId nextSubscription_ = 1;
};

}  // namespace game
