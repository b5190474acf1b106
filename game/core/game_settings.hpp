#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace game {

// The game's own settings that must not be built into the program (the encrypting store's
// secretKey and secretIV, the community group's number and keys): read from "bramblix.conf"
// in the player's data directory, one "name = value" per line ("#" starts a comment line), and
// from the environment, where BRAMBLIX_ + the name in upper snake case (secretKey ->
// BRAMBLIX_SECRET_KEY, secretIV -> BRAMBLIX_SECRET_IV) overrides the file.
//
// Values are secrets: nothing here ever writes one to the log, only names and line numbers.
class GameSettings {
 public:
  static constexpr std::string_view kFileName = "bramblix.conf";

  GameSettings() = default;
  // Reads dataDir/"bramblix.conf" when there is one; a line that is not "name = value" is
  // logged (by its number) and skipped. An empty `dataDir` reads the environment alone.
  static GameSettings Load(const std::filesystem::path& dataDir, engine::Log* log);
  // Parses the text of a settings file; `source` names it in log lines.
  static GameSettings Parse(std::string_view text, std::string_view source, engine::Log* log);

  // The environment's value first, then the file's.
  std::optional<std::string> Get(std::string_view name) const;
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

  // "secretKey" -> "BRAMBLIX_SECRET_KEY".
  static std::string EnvironmentName(std::string_view name);

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace game
