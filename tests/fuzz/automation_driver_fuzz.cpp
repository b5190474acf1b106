// libFuzzer entry for the automation driver: any bytes, one request a line, must each get one
// answer line that is JSON with "ok", never a crash or a hang. Built and run by
// tools/fuzz/build-fuzzers.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/platform/automation_driver.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/local_time.hpp"
#include "engine/platform/none_plugin_host.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/storage/key_value_store.hpp"

namespace {

struct Counter : engine::Component {
  int totalGolds = 0;
  float speed = 1;
  std::string label;
  engine::Vec3 target;
  // Saturating, so that the stand-in itself cannot overflow whatever a request adds.
  int AddGolds(int n) {
    const long long sum = static_cast<long long>(totalGolds) + n;
    totalGolds = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    return totalGolds;
  }
};

int staticBonus = 0;  // a static class's field, for "class" targets

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine engine(config);
  auto store = engine::KeyValueStore::OpenInMemory(engine.log());
  engine::NonePluginHost plugin(engine.log());
  engine::FakeClock clock;
  clock.Set(*engine::ParseLocalIso("2026-12-22T22:00:00"));
  engine::PlatformServices services;
  services.store = store.get();
  services.clock = &clock;
  services.plugin = &plugin;
  engine.types()
      .Register<Counter>("GameManager")
      .Field("totalGolds", &Counter::totalGolds)
      .Field("speed", &Counter::speed)
      .Field("label", &Counter::label)
      .Field("target", &Counter::target)
      .Op("AddGolds", &Counter::AddGolds);
  engine.types()
      .RegisterStatic("PlayerInfoManager")
      .Property<int>(
          "bonus", [] { return staticBonus; }, [](int v) { staticBonus = v; });
  engine.scenes().Register("Home", 0, [](engine::Engine& e) {
    e.CreateGameObject("GameManager").AddComponent<Counter>();
  });
  engine.scenes().LoadSceneNow("Home");
  int frames = 0;
  engine::AutomationDriver::Hooks hooks;
  // A step of millions of frames is a valid request; the fuzzer runs only the first few.
  hooks.step = [&](int n) {
    for (int i = 0; i < n && frames < 50; ++i, ++frames) engine.Frame(1.0f / 60);
  };
  engine::AutomationDriver driver(engine, services, &clock, hooks);

  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty() && !driver.quit()) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const std::string answer = driver.Handle(line);
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean()) std::abort();
  }
  return 0;
}
