#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/plugin_value.hpp"

namespace engine {

// Plug-in values as the automation driver writes and reads them ("sdk_calls", "sdk_answer"):
//   null ↔ null, int ↔ a whole number that fits 32 bits, long ↔ a larger whole number,
//   double ↔ a number with a fraction or exponent (1.0), bool ↔ true/false, text ↔ "…",
//   text array ↔ ["…", null, …], map ↔ {"key": "text", …},
//   the callback object ↔ {"$callback": true}.
// A long that fits 32 bits therefore reads back as an int; AsLong accepts both.
nlohmann::json PluginValueToJson(const PluginValue& value);
nlohmann::json PluginArgsToJson(const std::vector<PluginValue>& args);
// [{"method": "...", "args": [...]}, ...] in call order.
nlohmann::json PluginCallsToJson(const std::vector<PluginCallRecord>& calls);

// nullopt, with `error` saying what is wrong, for JSON no plug-in value has: a list holding
// anything but texts and nulls, a map value that is not text, a whole number beyond 64 bits.
std::optional<PluginValue> PluginValueFromJson(const nlohmann::json& json, std::string& error);
// An argument list: a JSON array, or null / nothing for no arguments.
std::optional<std::vector<PluginValue>> PluginArgsFromJson(const nlohmann::json& json,
                                                           std::string& error);

}  // namespace engine
