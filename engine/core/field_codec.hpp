/*
 * Converts field values to and from JSON, with the codec picked at compile time from the field's
 * type. Each specialisation of FieldCodec carries a kind name, an Encode and a Decode. Lists and
 * pairs hand their elements to the codecs of the element types, so they nest, and a component
 * reference is decoded through the object reference it builds on. Only object lookups need the
 * FieldContext; the other codecs just pass it along or ignore it. The parsing that does not depend
 * on the type sits in codec_detail, compiled once in the .cpp.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

using Value = nlohmann::json;

class GameObject;

// Where field values come from (a level file, the driver): how to find the objects they name.
struct FieldContext {
  // An object named by a value: a path from a scene root ("Canvas/GameUi") or, in a level
  // file, an object id. Null if there is none.
  std::function<GameObject*(const Value&)> resolveObject;
  // How an object is written back (its path).
  std::function<std::string(const GameObject&)> pathOf;
};

// A reference to a template by resource path or class name ("Prefabs/Effects/FloatingText").
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

// Enum member names, given by a specialisation next to each enum:
//   template <> struct engine::EnumTraits<BoosterType> {
//     static constexpr std::array<std::pair<std::string_view, BoosterType>, 13> members{{...}};
//   };
template <class E>
struct EnumTraits;

// EnumTraits has no general definition, so an enum without a specialisation fails this test and
// gets no codec. The specialisation must be visible before the enum is first used with a codec.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumTraits<E>::members;
};

template <NamedEnum E>
std::string_view EnumName(E value) {
  // The first match wins. If two names share a value, both can be read but only the earlier one is
  // written.
  for (const auto& [name, v] : EnumTraits<E>::members)
    if (v == value) return name;
  return {};
}
// The match is exact, upper and lower case included.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [n, v] : EnumTraits<E>::members)
    if (n == name) return v;
  return std::nullopt;
}

// Reads and writes one field type as JSON. Decode answers false with a reason on bad input and
// leaves the field as it was.
template <class T, class Enable = void>
struct FieldCodec;

namespace codec_detail {
// `out` must have room for `count` floats, and `count` is 2 or 3. A failure can come after some
// were written, so the callers pass a scratch array and copy it only on success.
bool ParseFloats(const Value& v, float* out, int count, std::string& error);
std::optional<Color> ParseColor(const Value& v);
std::vector<Value> SplitList(const Value& v);  // arrays, or "a;b;c" text
// A whole text read as a decimal number ("12", "-0.5", "1e3"); false for anything else.
bool ParseNumber(const std::string& text, double& out);
// Whether `d` is a finite number within [low, high]; else false and `error` gives the range.
bool InRange(double d, double low, double high, std::string& error);
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
  static constexpr const char* kind = "bool";
  static Value Encode(bool v) { return v; }
  static bool Decode(const Value& v, bool& out, const FieldContext&, std::string& error) {
    // The comma form used throughout these codecs assigns first and then returns true.
    if (v.is_boolean()) return out = v.get<bool>(), true;
    if (v.is_number()) return out = v.get<double>() != 0, true;
    // Only these two exact texts count; "1" or "True" is refused although the number 1 is
    // accepted.
    if (v.is_string() && (v == "true" || v == "false")) return out = v == "true", true;
    error = "expected a bool";
    return false;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kind = std::is_integral_v<T> ? "int" : "float";
  static Value Encode(T v) { return v; }
  static bool Decode(const Value& v, T& out, const FieldContext&, std::string& error) {
    double d = 0;
    if (v.is_number()) {
      d = v.get<double>();  // every number read as a double, as level files write them
    } else if (v.is_boolean()) {
      d = v.get<bool>() ? 1 : 0;
    } else if (!v.is_string() || !codec_detail::ParseNumber(v.get_ref<const std::string&>(), d)) {
      error = std::string("expected a number");
      return false;
    }
    // Out of range is refused, never wrapped or rounded to infinity.
    if constexpr (std::is_integral_v<T>) {
      // Rounds before the range check, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
      // For a uint8_t, 255.4 becomes 255 and fits, while 255.5 becomes 256 and is refused.
      d = std::round(d);
      if (!codec_detail::InRange(d, static_cast<double>(std::numeric_limits<T>::lowest()),
                                 static_cast<double>(std::numeric_limits<T>::max()), error))
        return false;
    } else {
      // The lower bound is the negated maximum because numeric_limits<T>::min() is the smallest
      // positive normal value for a floating-point type. For a double the check still refuses
      // infinity, as from the text "1e999".
      if (!codec_detail::InRange(d, -static_cast<double>(std::numeric_limits<T>::max()),
                                 static_cast<double>(std::numeric_limits<T>::max()), error))
        return false;
    }
    out = static_cast<T>(d);
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kind = "string";
  static Value Encode(const std::string& v) { return v; }
  static bool Decode(const Value& v, std::string& out, const FieldContext&, std::string& error) {
    if (v.is_string()) return out = v.get<std::string>(), true;
    // Null means an empty text; numbers and bools are not turned into text.
    if (v.is_null()) return out.clear(), true;
    error = "expected a text";
    return false;
  }
};

template <>
struct FieldCodec<Vec2> {
  static constexpr const char* kind = "vector2";
  static Value Encode(Vec2 v) { return Value::array({v.x, v.y}); }
  static bool Decode(const Value& v, Vec2& out, const FieldContext&, std::string& error) {
    float f[3] = {0, 0, 0};
    if (!codec_detail::ParseFloats(v, f, 2, error)) return false;
    out = {f[0], f[1]};
    return true;
  }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr const char* kind = "vector3";
  static Value Encode(Vec3 v) { return Value::array({v.x, v.y, v.z}); }
  static bool Decode(const Value& v, Vec3& out, const FieldContext&, std::string& error) {
    // The zeros matter: when the input has only two components, z becomes 0 and does not keep the
    // field's old value. "1,2" gives (1,2,0).
    float f[3] = {0, 0, 0};
    if (!codec_detail::ParseFloats(v, f, 3, error)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
};

template <>
struct FieldCodec<Color> {
  static constexpr const char* kind = "color";
  static Value Encode(Color c) { return Value::array({c.r, c.g, c.b, c.a}); }
  static bool Decode(const Value& v, Color& out, const FieldContext&, std::string& error) {
    auto c = codec_detail::ParseColor(v);
    // ParseColor gives no reason of its own, so one message covers each way it can fail.
    if (!c) return error = "expected a colour (\"#AARRGGBB\", \"#RRGGBB\" or [r,g,b,a])", false;
    out = *c;
    return true;
  }
};

template <NamedEnum E>
struct FieldCodec<E> {
  static constexpr const char* kind = "enum";
  static Value Encode(E v) {
    auto name = EnumName(v);
    // A value without a listed name is written as its number. Decode takes a number only if a
    // listed member has that value.
    return name.empty() ? Value(static_cast<long long>(v)) : Value(std::string(name));
  }
  static bool Decode(const Value& v, E& out, const FieldContext&, std::string& error) {
    if (v.is_string()) {
      if (auto e = EnumFromName<E>(v.get<std::string>())) return out = *e, true;
      error = "no enum member named \"" + v.get<std::string>() + "\"";
      return false;
    }
    // Compares with the listed members instead of casting the number, so the field cannot end up
    // holding an unlisted value. A number with a decimal point, even 2.0, is not an integer to the
    // JSON library and is refused.
    if (v.is_number_integer()) {
      const auto raw = v.get<long long>();
      for (const auto& [n, m] : EnumTraits<E>::members)
        if (static_cast<long long>(m) == raw) return out = m, true;
    }
    error = "expected an enum member name";
    return false;
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static constexpr const char* kind = "template";
  // An empty reference is written as null, which Decode reads back as an empty path.
  static Value Encode(const TemplateRef& v) { return v.path.empty() ? Value() : Value(v.path); }
  static bool Decode(const Value& v, TemplateRef& out, const FieldContext&, std::string& error) {
    if (v.is_null()) return out.path.clear(), true;
    if (!v.is_string()) return error = "expected a template path", false;
    out.path = v.get<std::string>();
    return true;
  }
};

template <>
struct FieldCodec<Handle<GameObject>> {
  static constexpr const char* kind = "object";
  // Writes the full path, or null if the handle is empty or the context cannot give paths.
  static Value Encode(const Handle<GameObject>& h, const FieldContext& ctx) {
    if (!h || !ctx.pathOf) return nullptr;
    return ctx.pathOf(*h.Get());
  }
  // Without a context only the name can be written. Lists and pairs call this form, so object
  // handles inside them come out as names, not paths.
  static Value Encode(const Handle<GameObject>& h) { return h ? Value(h->name()) : Value(); }
  static bool Decode(const Value& v, Handle<GameObject>& out, const FieldContext& ctx,
                     std::string& error) {
    // The number 0 means "no object", just like null, and is handled before the resolver is asked.
    // Any other value has to resolve to an object, so without a resolver it fails.
    if (v.is_null() || (v.is_number() && v.get<double>() == 0)) return out.Reset(), true;
    GameObject* found = ctx.resolveObject ? ctx.resolveObject(v) : nullptr;
    if (!found) return error = "no object " + v.dump(), false;
    out = found;
    return true;
  }
};

// The JSON names the object that carries the component, not the component itself. T must be fully
// defined where this is used, because is_base_of needs the complete class.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kind = "component";
  static Value Encode(const Handle<T>& h) { return h ? Value(h->gameObject().name()) : Value(); }
  static bool Decode(const Value& v, Handle<T>& out, const FieldContext& ctx, std::string& error) {
    Handle<GameObject> object;
    if (!FieldCodec<Handle<GameObject>>::Decode(v, object, ctx, error)) return false;
    // An empty object reference is valid input and empties the component handle too.
    if (!object) return out.Reset(), true;
    // Takes the first matching component that is not being destroyed; a second one of the same
    // type on that object cannot be named this way.
    T* c = object->GetComponent<T>();
    if (!c) return error = "object " + object->name() + " has no such component", false;
    out = c;
    return true;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kind = "list";
  static Value Encode(const std::vector<T>& list) {
    Value out = Value::array();
    for (const auto& item : list) out.push_back(FieldCodec<T>::Encode(item));
    return out;
  }
  static bool Decode(const Value& v, std::vector<T>& out, const FieldContext& ctx,
                     std::string& error) {
    // Null is accepted and gives an empty list, since SplitList returns nothing for it. The text
    // "1;2;3" for a list of ints becomes three texts, each read by the number codec.
    if (!v.is_array() && !v.is_string() && !v.is_null()) return error = "expected a list", false;
    // Built on the side and moved in at the end, so one bad item leaves the old list whole. The
    // error is the one the item's codec gave.
    std::vector<T> result;
    for (const Value& item : codec_detail::SplitList(v)) {
      T decoded{};
      if (!FieldCodec<T>::Decode(item, decoded, ctx, error)) return false;
      result.push_back(std::move(decoded));
    }
    out = std::move(result);
    return true;
  }
};

// A pair as a two-element list: [first, second] (a reward table's ["Shield", 4]).
template <class A, class B>
struct FieldCodec<std::pair<A, B>> {
  static constexpr const char* kind = "pair";
  static Value Encode(const std::pair<A, B>& p) {
    return Value::array({FieldCodec<A>::Encode(p.first), FieldCodec<B>::Encode(p.second)});
  }
  static bool Decode(const Value& v, std::pair<A, B>& out, const FieldContext& ctx,
                     std::string& error) {
    if (!v.is_array() || v.size() != 2) return error = "expected a pair [a, b]", false;
    // Works on a copy, so a bad second half does not leave the first half changed.
    std::pair<A, B> result = out;
    if (!FieldCodec<A>::Decode(v[0], result.first, ctx, error)) return false;
    if (!FieldCodec<B>::Decode(v[1], result.second, ctx, error)) return false;
    out = std::move(result);
    return true;
  }
};

// Tests the Encode that takes no context; object handles meet it through their name-writing form.
template <class T>
concept Encodable = requires(const T& t) {
  FieldCodec<T>::Encode(t);
};

}  // namespace engine
