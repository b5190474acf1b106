#include "engine/core/field_codec.hpp"

#include <charconv>
#include <cstdlib>

namespace engine::codec_detail {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
bool ParseFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (s.empty()) return false;
  std::string copy(s);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
}
}  // namespace

bool ParseFloats(const Value& v, float* out, int count, std::string& error) {
  auto fail = [&] {
    error = "expected " + std::to_string(count) + " numbers";
    return false;
  };
  if (v.is_array()) {
    if (v.size() < 2 || static_cast<int>(v.size()) > count + (count == 2 ? 1 : 0)) return fail();
    for (std::size_t i = 0; i < v.size() && static_cast<int>(i) < count; ++i) {
      if (!v[i].is_number()) return fail();
      out[i] = v[i].get<float>();
    }
    return true;
  }
  if (v.is_object()) {
    const char* keys[] = {"x", "y", "z"};
    for (int i = 0; i < count; ++i) {
      if (!v.contains(keys[i])) {
        if (i == 2) break;
        return fail();
      }
      if (!v[keys[i]].is_number()) return fail();
      out[i] = v[keys[i]].get<float>();
    }
    return true;
  }
  if (v.is_string()) {  // "x,y" or "x,y,z", as level files write vectors
    const std::string& s = v.get_ref<const std::string&>();
    int n = 0;
    std::size_t start = 0;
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
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return std::nullopt;
      c[i] = v[i].get<float>();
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
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
  if (s.size() == 6) return Color{channel(16), channel(8), channel(0), 1};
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
    std::string part = s.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    if (!std::string_view(part).empty()) out.emplace_back(part);
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return out;
}

}  // namespace engine::codec_detail
