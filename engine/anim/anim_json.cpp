/*
 * Turns parsed JSON into plain values, one key at a time, and stops at the first broken rule. Each
 * check returns true, or returns the false it gets from Fail, which has by then written the
 * message, so a parser can chain calls and pass the failure straight up. The output is written
 * only after its check passes, so a failed read leaves it as it was.
 */
#include "engine/anim/anim_json.hpp"

#include <algorithm>
#include <cmath>

namespace engine::anim_json {

using nlohmann::json;

// An empty `where` drops the prefix, so the message has no stray ": " in front.
bool Fail(std::string& error, const std::string& where, const std::string& what) {
  error = where.empty() ? what : where + ": " + what;
  return false;
}

std::string At(const std::string& list, std::size_t index) {
  return list + "[" + std::to_string(index) + "]";
}

// `object` must be a JSON object: key() throws on the elements of an array.
bool CheckKeys(const json& object, std::initializer_list<std::string_view> allowed,
               const std::string& where, std::string& error) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      return Fail(error, where, "unknown key \"" + it.key() + "\"");
  }
  return true;
}

// A missing key, a wrong type and "" all give the same message.
bool ReadName(const json& object, const char* key, const std::string& where, std::string& out,
              std::string& error) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
    return Fail(error, where, std::string("\"") + key + "\" must be a non-empty text");
  out = it->get<std::string>();
  return true;
}

bool ReadText(const json& object, const char* key, const std::string& where, std::string& out,
              std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_string()) return Fail(error, where, std::string("\"") + key + "\" must be a text");
  out = it->get<std::string>();
  return true;
}

// Only a missing key counts as absent; an explicit null is present and fails the type test, as in
// the other optional readers.
bool ReadNumber(const json& object, const char* key, const std::string& where, float& out,
                std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number() || !std::isfinite(it->get<double>()))
    return Fail(error, where, std::string("\"") + key + "\" must be a number");
  out = it->get<float>();
  return true;
}

bool ReadBool(const json& object, const char* key, const std::string& where, bool& out,
              std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_boolean())
    return Fail(error, where, std::string("\"") + key + "\" must be true or false");
  out = it->get<bool>();
  return true;
}

}  // namespace engine::anim_json
