#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/driver_process.hpp"
#include "support/temp_dir.hpp"

namespace testing_support {

// A scenario test's fixture: the real game started headless on a fresh data directory with the
// fixed clock, played through its driver with requests that are expected to succeed.
class DriverScenario : public ::testing::Test {
 protected:
  using Json = nlohmann::json;

  static constexpr const char* kClock = "2026-12-22T10:00:00";

  // `options` come after the data directory ("--seed", "3", "--mod", ...).
  explicit DriverScenario(const std::vector<std::string>& options);

  // Sends `request`; a failed answer fails the test (the request and answer are shown).
  Json Ask(const Json& request);
  void Step(int frames);
  void Key(const char* key, const char* state);
  // Holds `key` down, checking `done` every two frames, at most `checks` times; lets it go and
  // answers whether `done` came true.
  bool HoldKeyUntil(const char* key, const std::function<bool()>& done, int checks = 300);
  std::string Scene();
  // A component's field, on the object at `path` when given, else on the first that has it.
  Json Get(const char* component, const char* field, const std::string& path = {});
  Json PlayerField(const char* field);
  void Set(const char* component, const char* field, const Json& value);
  void Call(const char* component, const char* method);
  Json SdkCalls();

  TempDir data_;
  DriverProcess game_;
};

}  // namespace testing_support
