/*
 * Turns "name = value" text into a map of settings and answers lookups from the environment first,
 * then from that map. Load reads the file and hands its text to Parse, which skips bad lines
 * instead of failing; Get builds the variable's name with EnvironmentName at each lookup.
 */
#include "game/core/game_settings.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.hpp"

namespace game {

namespace {

// Returns a view into the same text, with no copy. It also drops the '\r' of Windows line ends,
// which the binary read leaves in. The casts matter because isspace is undefined for negative char
// values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool IsName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  return true;
}

}  // namespace

GameSettings GameSettings::Load(const std::filesystem::path& dataDir, engine::Log* log) {
  if (dataDir.empty()) return {};
  const std::filesystem::path file = dataDir / kFileName;
  std::error_code ec;
  // A missing file is normal and not logged; the error code overload keeps a failed check from
  // throwing.
  if (!std::filesystem::exists(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (log) log->Print(engine::LogLevel::Error, "settings: cannot read ", file.string());
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string(), log);
}

GameSettings GameSettings::Parse(std::string_view text, std::string_view source, engine::Log* log) {
  GameSettings settings;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // The last line may lack a newline; npos + 1 would wrap to 0 and the loop would never end.
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    // Counted before blank and comment lines are skipped, so logged numbers match the file.
    ++lineNumber;
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' splits, so "a = b=c" gives the value "b=c".
    const auto equals = line.find('=');
    const std::string_view name =
        equals == std::string_view::npos ? line : Trim(line.substr(0, equals));
    if (equals == std::string_view::npos || !IsName(name)) {
      if (log)
        log->Print(engine::LogLevel::Warn, "settings: ", source, " line ", lineNumber,
                   " is not \"name = value\"; skipped");
      continue;
    }
    // A repeated name replaces the earlier value, and an empty value is kept.
    settings.values_[std::string(name)] = std::string(Trim(line.substr(equals + 1)));
  }
  return settings;
}

std::optional<std::string> GameSettings::Get(std::string_view name) const {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv(EnvironmentName(name).c_str()); env && *env) return env;
  if (auto it = values_.find(name); it != values_.end()) return it->second;
  return std::nullopt;
}

std::string GameSettings::EnvironmentName(std::string_view name) {
  std::string out = "BRAMBLIX_";
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // An underscore goes in only where a capital follows a lower-case letter or digit, so the V in
    // "secretIV" gets none, and "a.B" becomes A_B with a single underscore.
    if (std::isupper(c) && i > 0) {
      const auto before = static_cast<unsigned char>(name[i - 1]);
      if (std::islower(before) || std::isdigit(before)) out += '_';
    }
    out += static_cast<char>(c == '.' ? '_' : std::toupper(c));
  }
  return out;
}

}  // namespace game
