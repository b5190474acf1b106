#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/local_time.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/resources/object_kind.hpp"
#include "engine/storage/key_value_store.hpp"
#include "game/core/core_kinds.hpp"
#include "game/core/core_services_binding.hpp"
#include "game/core/crypto_player_prefs.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/i_sdk_bridge.hpp"
#include "game/core/stored_date.hpp"
#include "game/flow/game_manager.hpp"

namespace game::testing {

// Puts the process in a fixed time zone for the life of the object (UTC+3, no summer time),
// so that local dates differ from UTC ones and a mix-up shows.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz = "XST-3") {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (previous_)
      ::setenv("TZ", previous_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// A stand-in for the SDK bridge that records what the rules report and answers the questions.
class RecordingBridge : public engine::Component, public ISdkBridge {
 public:
  bool payUser = false;
  bool rated = false;
  std::vector<std::tuple<std::string, std::string, int>> reports;  // (call, names, value)

  void EarnVirtualCurrency(const std::string& currencyName, int value) override {
    reports.emplace_back("EarnVirtualCurrency", currencyName, value);
  }
  void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                            int value) override {
    reports.emplace_back("SpendVirtualCurrency", itemName + "/" + currencyName, value);
  }
  bool IsPayUser() override { return payUser; }
  bool IsRateUs() override { return rated; }
};

inline engine::EngineConfig QuietEngine() {
  engine::EngineConfig c;
  c.logToStderr = false;
  return c;
}

// An engine with an in-memory store, a fake clock at a fixed local time, and the player-data
// rules bound to them. Frames advance the fake clock by their length, as real play would.
class CoreTest : public ::testing::Test {
 protected:
  using TimePoint = std::chrono::system_clock::time_point;

  CoreTest() : store_(engine::KeyValueStore::OpenInMemory(storeLog_)) {
    GameManager::levelWidgetAvailableTips = false;
    GameManager::isDebugMode = false;
    GameManager::canCryptoInfo = false;
    MakeEngine();
    SetNow("2026-12-22T12:00:00");
  }
  ~CoreTest() override {
    engine_.reset();
    GameManager::levelWidgetAvailableTips = false;
    GameManager::canCryptoInfo = false;
  }

  // A fresh engine over the same store and clock: the game closed and started again.
  void MakeEngine() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(QuietEngine());
    auto services = std::make_unique<engine::PlatformServices>();
    services->clock = &clock_;
    services->store = store_.get();
    engine_->AddModule(std::move(services));
    engine_->AddModule(std::make_unique<CoreServicesBinding>(*engine_));
    engine::RegisterKindTypes(*engine_, CoreKinds());
  }

  engine::Engine& engine() { return *engine_; }
  engine::KeyValueStore& store() { return *store_; }
  engine::FakeClock& clock() { return clock_; }

  TimePoint Now() const { return clock_.Now(); }
  void SetNow(std::string_view localIso) {
    auto t = engine::ParseLocalIso(localIso);
    ASSERT_TRUE(t.has_value()) << localIso;
    clock_.Set(*t);
  }
  void Advance(double seconds) { ASSERT_TRUE(clock_.Advance(seconds)); }

  // Runs frames of `dt` seconds (moving the clock with them) until `seconds` have passed.
  void Run(double seconds, float dt = 0.25f) {
    const auto frames = static_cast<long>(seconds / dt + 0.5);
    for (long i = 0; i < frames; ++i) {
      clock_.Advance(dt);
      engine_->Frame(dt);
    }
  }
  void Frame() { engine_->Frame(0.0f); }

  std::string DayText() const { return StoredDate::DayText(engine::ToLocal(Now())); }
  std::string DateText(TimePoint t) const { return StoredDate::Format(t); }
  // The stored date under `key`, in whole seconds from now (nullopt when absent or unreadable).
  std::optional<long long> SecondsUntilStored(const std::string& key) {
    auto t = GamePlayerPrefs::GetDate(key);
    if (!t) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::seconds>(*t - Now()).count();
  }

  int LogLinesContaining(std::string_view text) {
    int n = 0;
    for (const std::string& line : engine_->log().LastLines(1000))
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  ScopedTimeZone zone_;
  engine::Log storeLog_{engine::LogLevel::Off, false};
  engine::FakeClock clock_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::testing
