/*
 * Keeps the stock of lives and the countdown that refills it. The count, the unlimited flag and
 * the countdown's end date are stored through GamePlayerPrefs, while timeSpan and accTime hold the
 * running countdown in memory. Update ticks it once a second and adds a life at the end;
 * UpdateCountdownInfo rebuilds it from the stored date at start and after a pause. While unlimited
 * lives run, the same countdown and date measure their remaining time instead.
 */
#include "game/core/lives_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/i_sdk_bridge.hpp"
#include "game/core/platform_access.hpp"

namespace game {

namespace {
using K = GamePlayerPrefsKeys;
// 30: room for a refill of 15 on top of a full 15.
constexpr int kMostLives = 2 * GameConfig::maxLives;
}  // namespace

// Drops the fraction, so 59.9 gives 59. Clamping comes before the cast because converting a double
// outside the int range is undefined; NaN and minus infinity give 0, plus infinity the largest
// int.
int LivesSystem::WholeSeconds(double seconds) {
  if (!std::isfinite(seconds)) return seconds > 0 ? std::numeric_limits<int>::max() : 0;
  const double clamped = std::clamp(seconds, static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(std::trunc(clamped));
}

int LivesSystem::Lives() const {
  return GamePlayerPrefs::GetInt(K::LivesNumber, GameConfig::maxLives);
}

bool LivesSystem::IsInfiniteLife() const {
  return GamePlayerPrefs::GetInt(K::InfiniteLifeEnabled, 0) == 1;
}

void LivesSystem::StoreLives(int lives) {
  GamePlayerPrefs::SetInt(K::LivesNumber, std::clamp(lives, 0, kMostLives));
}

void LivesSystem::NotifyUpdated() {
  onCountdownUpdated.Invoke(timeSpan, Lives());
}

SubscriptionId LivesSystem::Subscribe(std::function<void(std::chrono::seconds, int)> updateCallback,
                                      std::function<void(int)> finishCallback,
                                      const engine::GameObject* owner) {
  // One id serves both lists, so a single Unsubscribe removes both callbacks.
  const SubscriptionId id = nextSubscription_++;
  std::shared_ptr<engine::LifeToken> token = owner ? owner->Token() : nullptr;
  onCountdownUpdated.Add(id, std::move(updateCallback), token);
  onCountdownFinished.Add(id, std::move(finishCallback), token);
  // Announces the current state at once, so the new subscriber need not wait for the next tick.
  if (Lives() < GameConfig::maxLives || IsInfiniteLife())
    NotifyUpdated();
  else
    onCountdownFinished.Invoke(Lives());
  return id;
}

void LivesSystem::Unsubscribe(SubscriptionId subscription) {
  onCountdownUpdated.Remove(subscription);
  onCountdownFinished.Remove(subscription);
}

// Stores the moment of the end, not the seconds left, so time spent outside the game counts too.
void LivesSystem::SetTimeToNextLife(int seconds) {
  GamePlayerPrefs::SetDate(K::NextRewardLifeTime,
                           PlatformAccess::Now(engine()) + std::chrono::seconds(seconds));
}

// Replaces a countdown already running; callers that must keep its progress check
// isRunningCountdown first.
void LivesSystem::StartCountdown(int timeToNextLife) {
  SetTimeToNextLife(timeToNextLife);
  timeSpan = std::chrono::seconds(timeToNextLife);
  accTime = 0;  // a new countdown's first second is a whole one
  isRunningCountdown = true;
  NotifyUpdated();
}

void LivesSystem::StopCountdown() {
  // The countdown of unlimited lives can't be stopped while their flag is set; the flag has to be
  // deleted first.
  if (IsInfiniteLife()) return;
  isRunningCountdown = false;
  onCountdownFinished.Invoke(Lives());
}

void LivesSystem::Update() {
  if (!isRunningCountdown) return;
  // One frame takes off at most one second: after a 2.5 s frame, 1.5 s stay in accTime for the
  // next frames.
  accTime += time().deltaTime;
  if (accTime < 1.0f) return;
  // The fraction past the second is kept, so the countdown keeps pace with the clock at any
  // frame rate.
  accTime -= 1.0f;
  timeSpan -= std::chrono::seconds(1);
  const auto left = static_cast<int>(timeSpan.count());
  // Moves the stored end to now plus what is left, so a restart resumes from the countdown as
  // shown.
  SetTimeToNextLife(std::max(left, 0));
  if (Lives() < GameConfig::maxLives || IsInfiniteLife()) {
    NotifyUpdated();
  } else {
    StopCountdown();
    return;
  }
  if (left <= 0) {
    // The end of a countdown brings a life, also when it was the end of unlimited lives.
    if (IsInfiniteLife()) GamePlayerPrefs::DeleteKey(K::InfiniteLifeEnabled);
    // The order matters: StopCountdown does nothing while the unlimited flag is set, and AddLife
    // starts the next countdown only when none is running. With 13 lives, the stock becomes 14 and
    // a new 600 s wait begins.
    StopCountdown();
    AddLife(1);
  }
}

void LivesSystem::AddLife(int number) {
  // Summed in 64 bits so that a huge number can't overflow before the clamp.
  const std::int64_t sum = std::int64_t{Lives()} + number;
  const int lives = static_cast<int>(std::clamp<std::int64_t>(sum, 0, kMostLives));
  StoreLives(lives);
  // Below the maximum, a countdown in progress is left alone, so gaining a life doesn't restart
  // the wait.
  if (lives >= GameConfig::maxLives)
    StopCountdown();
  else if (!isRunningCountdown)
    StartCountdown(GameConfig::timeToNextLife);
}

// Costs nothing during unlimited lives and never goes below 0. A running countdown keeps its
// progress; only the first life lost from a full stock starts one.
void LivesSystem::RemoveLife() {
  if (IsInfiniteLife()) return;
  const int lives = std::max(Lives() - 1, 0);
  StoreLives(lives);
  if (lives < GameConfig::maxLives && !isRunningCountdown)
    StartCountdown(GameConfig::timeToNextLife);
}

void LivesSystem::RefillLives() {
  // Adds 15 instead of setting 15, so 7 lives become 22; UpdateCountdownInfo later cuts such a
  // surplus back to 15.
  AddLife(GameConfig::maxLives);
  CoinsSystem* coins = GetComponent<CoinsSystem>();
  if (!coins) coins = engine().FindObjectOfType<CoinsSystem>(true);
  if (coins)
    coins->SpendCoins(GameConfig::livesRefillCost);
  else
    log().Error("lives refill: no coins system to take the price from");
  if (ISdkBridge* bridge = PlatformAccess::Bridge(engine()))
    bridge->SpendVirtualCurrency("RefillLives", "Diamond", GameConfig::livesRefillCost);
  StopCountdown();
}

void LivesSystem::AddInfiniteLife(int seconds) {
  if (IsInfiniteLife()) {
    if (const auto end = GamePlayerPrefs::GetDate(K::NextRewardLifeTime)) {
      // With 3600 s left, a grant of 1800 s changes nothing, while one of 7200 s replaces the
      // rest. An unreadable end date lets the new grant through.
      const double left = PlatformAccess::SecondsBetween(PlatformAccess::Now(engine()), *end);
      if (left > seconds) return;  // grants do not add up; the longer one wins
    }
  } else {
    GamePlayerPrefs::SetInt(K::InfiniteLifeEnabled, 1);
  }
  if (Lives() < GameConfig::maxLives) StoreLives(GameConfig::maxLives);
  if (isRunningCountdown) StopCountdown();  // unlimited lives on: it stays marked running
  StartCountdown(seconds);
}

void LivesSystem::UpdateCountdownInfo() {
  // Cleared first so that the branches below that start no countdown leave none running.
  isRunningCountdown = false;
  if (!GamePlayerPrefs::HasKey(K::NextRewardLifeTime)) return;
  const auto end = GamePlayerPrefs::GetDate(K::NextRewardLifeTime);  // null: unreadable
  const auto now = PlatformAccess::Now(engine());

  if (IsInfiniteLife()) {
    if (Lives() < GameConfig::maxLives) StoreLives(GameConfig::maxLives);
    if (end && *end > now)
      StartCountdown(WholeSeconds(PlatformAccess::SecondsBetween(now, *end)));
    else
      GamePlayerPrefs::DeleteKey(K::InfiniteLifeEnabled);  // expired while away: no extra life
    return;
  }

  const int lives = Lives();
  if (lives >= GameConfig::maxLives) {
    StoreLives(GameConfig::maxLives);  // lives above the maximum are cut here
    return;
  }
  if (!end) {
    // The stored end cannot be read: the next life comes a full countdown from now.
    StartCountdown(GameConfig::timeToNextLife);
    return;
  }
  if (*end > now) {
    StartCountdown(WholeSeconds(PlatformAccess::SecondsBetween(now, *end)));
    return;
  }
  // One life at the stored end, then one per full countdown since.
  const std::int64_t away = WholeSeconds(PlatformAccess::SecondsBetween(*end, now));
  const std::int64_t earned = std::int64_t{lives} + 1 + away / GameConfig::timeToNextLife;
  StoreLives(static_cast<int>(std::min<std::int64_t>(earned, GameConfig::maxLives)));
  if (earned < GameConfig::maxLives)
    StartCountdown(GameConfig::timeToNextLife -
                   static_cast<int>(away % GameConfig::timeToNextLife));
  else
    onCountdownFinished.Invoke(Lives());
}

void LivesSystem::Start() {
  // A second manager object removes itself before it could count anything.
  if (!gameObject().IsBeingDestroyed()) UpdateCountdownInfo();
}

// Frames may not run during a pause, so the countdown is rebuilt from the stored date on return.
// The flag makes a resume without an earlier pause do nothing.
void LivesSystem::OnApplicationPause(bool paused) {
  if (paused) {
    needUpdateCountDownTime = true;
  } else if (needUpdateCountDownTime) {
    needUpdateCountDownTime = false;
    UpdateCountdownInfo();
  }
}

void LivesSystem::OnApplicationQuit() {
  // Leaving a level by quitting the application costs a life (unless unlimited lives run).
  if (engine().Find("GameScene", true)) RemoveLife();
}

// timeSpan is exposed as whole seconds. Setting it changes only the value in memory; a running
// countdown carries it into the stored date at its next tick.
void LivesSystem::RegisterType(engine::TypeRegistry& types) {
  types.Register<LivesSystem>("LivesSystem")
      .Field("isRunningCountdown", &LivesSystem::isRunningCountdown)
      .Field("accTime", &LivesSystem::accTime)
      .Property<int>(
          "timeSpan", [](const LivesSystem& s) { return static_cast<int>(s.timeSpan.count()); },
          [](LivesSystem& s, int seconds) { s.timeSpan = std::chrono::seconds(seconds); })
      .Field("needUpdateCountDownTime", &LivesSystem::needUpdateCountDownTime)
      .Op("AddLife", &LivesSystem::AddLife)
      .Op("RemoveLife", &LivesSystem::RemoveLife)
      .Op("RefillLives", &LivesSystem::RefillLives)
      .Op("AddInfiniteLife", &LivesSystem::AddInfiniteLife)
      .Op("StartCountdown", &LivesSystem::StartCountdown)
      .Op("StopCountdown", &LivesSystem::StopCountdown)
      .Op("SetTimeToNextLife", &LivesSystem::SetTimeToNextLife)
      .Op("UpdateCountdownInfo", &LivesSystem::UpdateCountdownInfo);
}

}  // namespace game
