/*
 * Plays a scripted game through JSON requests. Every helper ends up in Ask, which expects the
 * answer's "ok" to be true, so a refused request shows up in the test together with what was sent.
 * Queries then pick their value out of the answer.
 */
#include "support/driver_scenario.hpp"

namespace testing_support {

namespace {

std::vector<std::string> GameArgs(const TempDir& data, const std::vector<std::string>& options,
                                  const char* clock) {
  std::vector<std::string> args{"--data-dir", data.path().string()};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"--clock", clock});
  return args;
}

}  // namespace

// data_ is declared before game_, so the directory exists when the game starts and is removed only
// after the game has ended.
DriverScenario::DriverScenario(const std::vector<std::string>& options)
    : game_(GameArgs(data_, options, kClock)) {}

DriverScenario::Json DriverScenario::Ask(const Json& request) {
  Json answer = game_.Ask(request);
  // EXPECT_EQ records the failure without stopping, so the caller still gets the answer of a
  // failed request.
  EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
  return answer;
}

void DriverScenario::Step(int frames) {
  Ask({{"op", "step"}, {"frames", frames}});
}

void DriverScenario::Key(const char* key, const char* state) {
  Ask({{"op", "key"}, {"key", key}, {"state", state}});
}

bool DriverScenario::HoldKeyUntil(const char* key, const std::function<bool()>& done, int checks) {
  Key(key, "down");
  bool reached = false;
  for (int i = 0; i < checks && !reached; ++i) {
    // With the default 300 checks the key is held for at most 600 frames.
    Step(2);
    reached = done();
  }
  // Let go on a timeout too, so the key does not stay down for later steps.
  Key(key, "up");
  return reached;
}

std::string DriverScenario::Scene() {
  return Ask({{"op", "scene"}})["name"].get<std::string>();
}

DriverScenario::Json DriverScenario::Get(const char* component, const char* field,
                                         const std::string& path) {
  Json request{{"op", "get"}, {"component", component}, {"field", field}};
  if (!path.empty()) request["path"] = path;
  return Ask(request)["value"];
}

DriverScenario::Json DriverScenario::PlayerField(const char* field) {
  return Get("GamePlayer", field, "Player");
}

void DriverScenario::Set(const char* component, const char* field, const Json& value) {
  Ask({{"op", "set"}, {"component", component}, {"field", field}, {"value", value}});
}

void DriverScenario::Call(const char* component, const char* method) {
  Ask({{"op", "call"}, {"component", component}, {"method", method}});
}

DriverScenario::Json DriverScenario::SdkCalls() {
  return Ask({{"op", "sdk_calls"}})["calls"];
}

}  // namespace testing_support
