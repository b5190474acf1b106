#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
class Log;
class TypeRegistry;
}  // namespace engine

namespace game {

class GameSettings;

// The encrypting way of keeping player data: every value is stored as text, enciphered with
// AES-256-CBC (zero padding) and written in Base64, under the MD5 of its key (32 lowercase hex
// digits) instead of the key itself.
//
// The cipher key and IV are settings (GameSettings "secretKey", 32 ASCII characters, and
// "secretIV", the Base64 text of 16 bytes), never part of the program and never logged. Until
// they are configured nothing is written and every read answers the caller's default.
//
// A stored text that does not decrypt (bad Base64, a length off the cipher's blocks, bytes
// that are not UTF-8) reads as the caller's default; each such key is logged once.
class CryptoPlayerPrefs {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The store the values go to and the log for what goes wrong; both must outlive the binding.
  static void Bind(engine::KeyValueStore* store, engine::Log* log);
  static void Unbind();

  // False, logged without the values, when a secret has the wrong form; the previous secrets
  // are dropped either way.
  static bool Configure(std::string_view secretKey, std::string_view secretIV);
  // Reads "secretKey" and "secretIV"; false (and nothing configured) when either is missing.
  static bool Configure(const GameSettings& settings);
  static void ClearSecrets();
  static bool IsConfigured();

  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  // The decrypted text, or `defaultValue` when the key is absent, when the stored text equals
  // `defaultValue` (it is then not decrypted) or when it does not decrypt.
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  // GetString with the default's decimal text, then parsed; a text that is no number gives 0.
  static int GetInt(const std::string& key, int defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // Base64 of the cipher bytes of `rawString`; nullopt without secrets.
  static std::optional<std::string> Encrypt(std::string_view rawString);
  // The text back, trailing NULs stripped; nullopt when `encString` does not decrypt.
  static std::optional<std::string> Decrypt(std::string_view encString);
  // MD5 of the key's bytes as 32 lowercase hexadecimal digits.
  static std::string GetHash(std::string_view key);

  // Numbers as the encrypting path writes and reads them.
  static std::string FloatText(float value);
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace game
