#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {
class KeyValueStore;
class Log;
class TypeRegistry;
}  // namespace engine

namespace game {

// The one door to the player's saved data. Every call goes to the engine's preference store
// as it is (the plain path), or, when the build asks for it through GameManager::canCryptoInfo,
// to CryptoPlayerPrefs. The choice is taken once, at the first call after Bind; data written
// one way cannot be read the other way.
//
// Every value is written the moment it is set. Without a bound store (a tool or a test that
// gave none), gets answer their defaults and sets are dropped.
class GamePlayerPrefs {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The store and the log; both must outlive the binding (Unbind before they go).
  static void Bind(engine::KeyValueStore* store, engine::Log* log);
  static void Unbind();
  static bool IsBound();
  // Which path the calls take; taken from GameManager::canCryptoInfo at the first call.
  static bool needCryptoInfo();

  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static int GetInt(const std::string& key, int defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  // Clears the whole store, whichever path is in use.
  static void DeleteAll();
  static void Save();

  // Dates ("date" encoding, StoredDate). GetDate answers nullopt for an absent key and for a
  // text that is not a stored date; the latter is logged once per key.
  static void SetDate(const std::string& key, std::chrono::system_clock::time_point when);
  static std::optional<std::chrono::system_clock::time_point> GetDate(const std::string& key);

 private:
  static bool UseCrypto();
};

}  // namespace game
