/*
 * Turns loosely typed JSON into the numbers, vectors, colours and lists the codecs of the header
 * ask for. Numbers travel as double and become float only after a check that a float can hold
 * them. Text has to be used up to its last character, so a valid start followed by leftovers is
 * refused. Bad input is answered through the return value, not by an exception of its own.
 */
#include "engine/core/field_codec.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine::codec_detail {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
// Kept as a double so the comparison happens before the cast: converting a double beyond float's
// range is undefined.
constexpr double kFloatMax = std::numeric_limits<float>::max();

// A finite double that a float holds.
bool ToFloat(double d, float& out) {
  if (!std::isfinite(d) || std::fabs(d) > kFloatMax) return false;
  out = static_cast<float>(d);
  return true;
}
// Trims first, so "1, 2" works as a vector; ParseNumber itself refuses blanks.
bool ParseFloat(std::string_view s, float& out) {
  double d = 0;
  return ParseNumber(std::string(Trim(s)), d) && ToFloat(d, out);
}
bool NumberToFloat(const Value& v, float& out) {
  return v.is_number() && ToFloat(v.get<double>(), out);
}
}  // namespace

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty() || text.size() > 64) return false;
  // Only decimal numbers: strtod would also take "nan", "inf" and hexadecimal.
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
      return false;
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use. "1-2" passes the filter above but ends at
  // the "-", so it is refused here. "1e999" gets through as infinity and is left to the callers'
  // finite checks.
  if (end != text.c_str() + text.size()) return false;
  out = d;
  return true;
}

bool InRange(double d, double low, double high, std::string& error) {
  if (std::isfinite(d) && d >= low && d <= high) return true;
  char range[96];
  std::snprintf(range, sizeof range, "%.10g to %.10g", low, high);
  error = "the number is out of range (" + std::string(range) + ")";
  return false;
}

bool ParseFloats(const Value& v, float* out, int count, std::string& error) {
  auto fail = [&] {
    error = "expected " + std::to_string(count) + " numbers";
    return false;
  };
  if (v.is_array()) {
    // Two numbers are enough for a Vec3, and a Vec2 takes three and ignores the last: [1,2,3]
    // gives (1,2).
    if (v.size() < 2 || static_cast<int>(v.size()) > count + (count == 2 ? 1 : 0)) return fail();
    for (std::size_t i = 0; i < v.size() && static_cast<int>(i) < count; ++i) {
      if (!NumberToFloat(v[i], out[i])) return fail();
    }
    return true;
  }
  if (v.is_object()) {
    const char* keys[] = {"x", "y", "z"};
    for (int i = 0; i < count; ++i) {
      if (!v.contains(keys[i])) {
        // Only z may be missing; out[2] then keeps what the caller put there.
        if (i == 2) break;
        return fail();
      }
      if (!NumberToFloat(v[keys[i]], out[i])) return fail();
    }
    return true;
  }
  if (v.is_string()) {  // "x,y" or "x,y,z", as level files write vectors
    const std::string& s = v.get_ref<const std::string&>();
    int n = 0;
    std::size_t start = 0;
    // With <=, a trailing comma still yields one last empty part, which fails: "1,2," is refused,
    // where < would accept it.
    while (start <= s.size()) {
      const std::size_t comma = s.find(',', start);
      const std::string_view part(s.data() + start,
                                  (comma == std::string::npos ? s.size() : comma) - start);
      if (n >= count || !ParseFloat(part, out[n])) return fail();
      ++n;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return n >= 2;
  }
  return fail();
}

std::optional<Color> ParseColor(const Value& v) {
  // Three numbers leave alpha at 1. Values are not clamped to 0..1.
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!NumberToFloat(v[i], c[i])) return std::nullopt;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  if (!v.is_string()) return std::nullopt;
  std::string_view s = v.get_ref<const std::string&>();
  if (s.empty() || s.front() != '#') return std::nullopt;
  s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return std::nullopt;
  unsigned value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
  // Refuses partly read text: in "0xFF00" the hexadecimal read stops at the "x".
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
  if (s.size() == 6) return Color{channel(16), channel(8), channel(0), 1};
  // "#80FF0000" gives red 1 and alpha 128/255, about 0.5.
  return Color{channel(16), channel(8), channel(0), channel(24)};  // Tiled writes #AARRGGBB
}

std::vector<Value> SplitList(const Value& v) {
  if (v.is_array()) return {v.begin(), v.end()};
  std::vector<Value> out;
  if (!v.is_string()) return out;
  const std::string& s = v.get_ref<const std::string&>();
  std::size_t start = 0;
  while (start < s.size()) {
    const std::size_t semi = s.find(';', start);
    std::string part =
        s.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    // Empty parts are dropped but blanks are kept: "a;;b; c" gives "a", "b" and " c".
    if (!std::string_view(part).empty()) out.emplace_back(part);
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return out;
}

}  // namespace engine::codec_detail
