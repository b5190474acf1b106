/*
 * Names the kinds of boxed arguments and reads them by type. The As... readers go through
 * std::get_if, so a value of the wrong kind gives nullopt or a null pointer and does not throw.
 * Those that return a pointer point into the value they were given, so it must outlive the pointer
 * and keep its kind.
 */
#include "engine/platform/plugin_value.hpp"

namespace engine {

PluginValueKind KindOf(const PluginValue& value) {
  // Correct only while the enum follows the variant's order: a bool has index 4, and Bool is the
  // fifth kind.
  return static_cast<PluginValueKind>(value.index());
}

std::string_view KindName(PluginValueKind kind) {
  switch (kind) {
    case PluginValueKind::Null:
      return "null";
    case PluginValueKind::Int:
      return "int";
    case PluginValueKind::Long:
      return "long";
    case PluginValueKind::Double:
      return "double";
    case PluginValueKind::Bool:
      return "bool";
    case PluginValueKind::Text:
      return "text";
    case PluginValueKind::TextArray:
      return "text array";
    case PluginValueKind::Map:
      return "map";
    case PluginValueKind::Callback:
      return "callback";
  }
  // With no default above, a compiler that checks switches can report a kind added without a name.
  return "?";
}

std::string DescribeArgs(const std::vector<PluginValue>& args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    out += KindName(KindOf(args[i]));
  }
  return out + ")";
}

PluginTextArray MakeTextArray(const std::vector<std::string>& texts) {
  // Each text becomes a filled optional, so the result holds no nulls.
  return PluginTextArray(texts.begin(), texts.end());
}

std::optional<bool> AsBool(const PluginValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  return std::nullopt;
}

std::optional<int> AsInt(const PluginValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  return std::nullopt;
}

std::optional<std::int64_t> AsLong(const PluginValue& value) {
  if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
  if (const int* i = std::get_if<int>(&value)) return *i;
  return std::nullopt;
}

std::optional<double> AsDouble(const PluginValue& value) {
  if (const double* d = std::get_if<double>(&value)) return *d;
  return std::nullopt;
}

const std::string* AsText(const PluginValue& value) {
  return std::get_if<std::string>(&value);
}

const PluginTextArray* AsTextArray(const PluginValue& value) {
  return std::get_if<PluginTextArray>(&value);
}

const PluginMap* AsMap(const PluginValue& value) {
  return std::get_if<PluginMap>(&value);
}

}  // namespace engine
