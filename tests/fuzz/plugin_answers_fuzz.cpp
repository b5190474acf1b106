// libFuzzer entry for the plug-in's answers: a method or message name on the first line, then
// the arguments as JSON (as the driver's sdk_answer gives them) or the message's text. Any
// answer is stored or refused, never a crash. Built and run by tools/fuzz/build-fuzzers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/json_limits.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/plugin_value_json.hpp"
#include "game/platform/android_plugin_callback.hpp"
#include "game/platform/online_price_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view name = input.substr(0, newline);
  const std::string_view rest =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

  engine::Log log(engine::LogLevel::Error, false);
  auto prices = std::make_shared<game::OnlinePriceTable>();
  game::AndroidPluginCallback callback(log, /*debug=*/true, prices);
  int delivered = 0;
  const auto count = [&delivered](bool, const std::string&) { ++delivered; };
  callback.SetShowRewardAdAction(count);
  callback.SetShowInterstitialAdAction(count);
  callback.SetBuyItemAction(count);
  callback.SetExitAdAction([&delivered] { ++delivered; });

  // As the driver reads an sdk_answer: within its nesting and size limits.
  std::string why;
  if (auto json = engine::JsonLimits{1u << 20, 32}.Parse(rest, why)) {
    std::string error;
    if (auto args = engine::PluginArgsFromJson(*json, error)) callback.OnPluginCall(name, *args);
  }
  callback.OnPluginMessage(name, rest);
  callback.Deliver();
  (void)callback.TakeMessages();
  callback.Detach();
  return 0;
}
