#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The name of the callback interface the publisher's plug-in calls back through.
inline constexpr std::string_view kPluginCallbackInterface =
    "com.velzo.library.VelzoPluginCallback";

// Stands in an argument list where the plug-in is handed the game's callback object (the one
// given to PluginHost::SetCallback).
struct PluginCallbackObject {
  bool operator==(const PluginCallbackObject&) const = default;
};

// A text-to-text map object ("java.util.HashMap" on Android).
using PluginMap = std::map<std::string, std::string>;
// An array of text; an element may be null, as the plug-in's arrays may hold nulls.
using PluginTextArray = std::vector<std::optional<std::string>>;

// One boxed argument of a plug-in call or callback. int is 32-bit, std::int64_t the plug-in's
// 64-bit "long", double 64-bit floating point; std::monostate is null.
using PluginValue = std::variant<std::monostate, int, std::int64_t, double, bool, std::string,
                                 PluginTextArray, PluginMap, PluginCallbackObject>;

// The kinds, in the order of the variant's alternatives.
enum class PluginValueKind { Null, Int, Long, Double, Bool, Text, TextArray, Map, Callback };

// One call made on the plug-in: method name and arguments, in the order they were made.
struct PluginCallRecord {
  std::string method;
  std::vector<PluginValue> args;

  bool operator==(const PluginCallRecord&) const = default;
};

PluginValueKind KindOf(const PluginValue& value);
std::string_view KindName(PluginValueKind kind);
// "(text, int, bool)": the shape of an argument list, for log lines (never the values, which
// may hold keys).
std::string DescribeArgs(const std::vector<PluginValue>& args);

PluginTextArray MakeTextArray(const std::vector<std::string>& texts);

// Typed reads of one argument; nullopt when the argument is of another kind.
std::optional<bool> AsBool(const PluginValue& value);
std::optional<int> AsInt(const PluginValue& value);
// A 64-bit integer; a 32-bit one is widened (a number read from JSON is an int when it fits).
std::optional<std::int64_t> AsLong(const PluginValue& value);
std::optional<double> AsDouble(const PluginValue& value);
// The text, or nullptr for anything else (null included).
const std::string* AsText(const PluginValue& value);
const PluginTextArray* AsTextArray(const PluginValue& value);
const PluginMap* AsMap(const PluginValue& value);

}  // namespace engine
