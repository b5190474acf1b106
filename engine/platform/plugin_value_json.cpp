/*
 * Translates plug-in values to JSON and back. Writing visits the variant and has a form for each
 * kind; reading switches on the JSON type and can fail, leaving the reason in `error`.
 * PluginArgsFromJson reads a list through PluginValueFromJson and puts the failing argument's
 * position in front of that reason. The callback object carries no data, so it travels as an
 * object with one reserved key.
 */
#include "engine/platform/plugin_value_json.hpp"

#include <cstdint>
#include <limits>

namespace engine {

namespace {

constexpr const char* kCallbackKey = "$callback";

// Gathers the call operators of several lambdas in one object, so that std::visit can pick by
// type. With a lambda for each alternative, int, std::int64_t, double and bool find an exact match
// and none is converted into another.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for the compilers without C++20's deduction for aggregates (clang 14, which
// builds the fuzz targets).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Chooses the kind by size, both limits included: 2147483647 becomes an int, 2147483648 a long.
PluginValue WholeNumber(std::int64_t n) {
  if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
    return static_cast<int>(n);
  return n;
}

}  // namespace

nlohmann::json PluginValueToJson(const PluginValue& value) {
  return std::visit(Overloaded{[](std::monostate) { return nlohmann::json(nullptr); },
                               [](int i) { return nlohmann::json(i); },
                               [](std::int64_t l) { return nlohmann::json(l); },
                               [](double d) { return nlohmann::json(d); },
                               [](bool b) { return nlohmann::json(b); },
                               [](const std::string& s) { return nlohmann::json(s); },
                               [](const PluginTextArray& texts) {
                                 // Set up as an array first, so that an empty list is written as
                                 // [] and not as null.
                                 nlohmann::json out = nlohmann::json::array();
                                 for (const auto& t : texts)
                                   out.push_back(t ? nlohmann::json(*t) : nullptr);
                                 return out;
                               },
                               [](const PluginMap& map) {
                                 nlohmann::json out = nlohmann::json::object();
                                 for (const auto& [k, v] : map) out[k] = v;
                                 return out;
                               },
                               [](PluginCallbackObject) {
                                 // The library turns a braced list of pairs that start with a text
                                 // into an object, so this is {"$callback": true} and not a nested
                                 // list.
                                 return nlohmann::json{{kCallbackKey, true}};
                               }},
                    value);
}

nlohmann::json PluginArgsToJson(const std::vector<PluginValue>& args) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& a : args) out.push_back(PluginValueToJson(a));
  return out;
}

nlohmann::json PluginCallsToJson(const std::vector<PluginCallRecord>& calls) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& c : calls)
    out.push_back({{"method", c.method}, {"args", PluginArgsToJson(c.args)}});
  return out;
}

std::optional<PluginValue> PluginValueFromJson(const nlohmann::json& json, std::string& error) {
  using Type = nlohmann::json::value_t;
  switch (json.type()) {
    case Type::null:
      return PluginValue{};
    case Type::boolean:
      return PluginValue(json.get<bool>());
    case Type::number_integer:
      return WholeNumber(json.get<std::int64_t>());
    // Parsed whole numbers without a minus sign have this type: 5 arrives here, -5 in the case
    // above.
    case Type::number_unsigned: {
      const auto u = json.get<std::uint64_t>();
      // Tested before the cast below, which would turn a larger number negative:
      // 9223372036854775807 passes, 9223372036854775808 is refused.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        error = "the number " + json.dump() + " does not fit 64 bits";
        return std::nullopt;
      }
      return WholeNumber(static_cast<std::int64_t>(u));
    }
    case Type::number_float:
      return PluginValue(json.get<double>());
    case Type::string:
      return PluginValue(json.get<std::string>());
    case Type::array: {
      PluginTextArray texts;
      texts.reserve(json.size());
      // One item of another type refuses the whole list; an empty list is accepted.
      for (const auto& item : json) {
        if (item.is_string()) {
          texts.emplace_back(item.get<std::string>());
        } else if (item.is_null()) {
          texts.emplace_back(std::nullopt);
        } else {
          error = "a list may only hold texts and nulls, not " + item.dump();
          return std::nullopt;
        }
      }
      return PluginValue(std::move(texts));
    }
    // The marker counts only when it is the sole key and its value is true. {"$callback": "x"} is
    // an ordinary map, and {"$callback": false} is refused in the loop because its value is not
    // text.
    case Type::object: {
      // A map's values are texts, so {"$callback": true} cannot be one.
      if (json.size() == 1 && json.contains(kCallbackKey) && json[kCallbackKey] == true)
        return PluginValue(PluginCallbackObject{});
      PluginMap map;
      for (const auto& [key, item] : json.items()) {
        if (!item.is_string()) {
          error = "the map value of \"" + key + "\" is not text";
          return std::nullopt;
        }
        map.emplace(key, item.get<std::string>());
      }
      return PluginValue(std::move(map));
    }
    case Type::binary:
    case Type::discarded:
      break;
  }
  error = "not a plug-in value";
  return std::nullopt;
}

std::optional<std::vector<PluginValue>> PluginArgsFromJson(const nlohmann::json& json,
                                                           std::string& error) {
  if (json.is_null()) return std::vector<PluginValue>{};
  if (!json.is_array()) {
    error = "args must be a list";
    return std::nullopt;
  }
  std::vector<PluginValue> args;
  args.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    // Kept apart from `error` so the position can go in front: ["a", [1]] fails with "args[1]: a
    // list may only hold texts and nulls, not 1".
    std::string why;
    auto value = PluginValueFromJson(json[i], why);
    if (!value) {
      error = "args[" + std::to_string(i) + "]: " + why;
      return std::nullopt;
    }
    args.push_back(std::move(*value));
  }
  return args;
}

}  // namespace engine
