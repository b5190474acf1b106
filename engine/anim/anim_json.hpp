#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::anim_json {

// Checks for the animation data files. Each fills `error` with "<where>: <what>" and answers
// false when the value is wrong, so a parser reads as one line per rule.

bool Fail(std::string& error, const std::string& where, const std::string& what);
std::string At(const std::string& list, std::size_t index);  // "states[2]"

// Every key of `object` is one of `allowed` (a typo in a data file is an error, not a silence).
bool CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
               const std::string& where, std::string& error);
// A required non-empty text.
bool ReadName(const nlohmann::json& object, const char* key, const std::string& where,
              std::string& out, std::string& error);
// Optional values: left as they are when absent.
bool ReadText(const nlohmann::json& object, const char* key, const std::string& where,
              std::string& out, std::string& error);
bool ReadNumber(const nlohmann::json& object, const char* key, const std::string& where, float& out,
                std::string& error);
bool ReadBool(const nlohmann::json& object, const char* key, const std::string& where, bool& out,
              std::string& error);

}  // namespace engine::anim_json
