/*
 * Routes reads and writes of player data either straight to the bound store or through
 * CryptoPlayerPrefs. Bind fills the one shared State; the first call that needs a path then fixes
 * it in UseCrypto, and it holds until the next Bind. Dates travel as text through SetString and
 * GetString, so they follow the same path as other values.
 */
#include "game/core/game_player_prefs.hpp"

#include <set>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/storage/key_value_store.hpp"
#include "game/core/crypto_player_prefs.hpp"
#include "game/core/stored_date.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

namespace {

struct State {
  // Both pointers are borrowed and null while unbound, so each use checks them first.
  engine::KeyValueStore* store = nullptr;
  engine::Log* log = nullptr;
  std::optional<bool> needCrypto;  // taken at the first call after Bind
  // Keys whose unreadable date has already been reported since the last Bind.
  std::set<std::string, std::less<>> badDates;
};

// A function-local static is built at its first use, so it is ready however early the first call
// comes.
State& TheState() {
  static State state;
  return state;
}

}  // namespace

// Forgets the path choice and the reported dates along with the old store, so a new store gets its
// own decision and its own error lines.
void GamePlayerPrefs::Bind(engine::KeyValueStore* store, engine::Log* log) {
  State& s = TheState();
  s.store = store;
  s.log = log;
  s.needCrypto.reset();
  s.badDates.clear();
  CryptoPlayerPrefs::Bind(store, log);
}

// Going through Bind also resets the cached choice and passes the null pointers on to
// CryptoPlayerPrefs.
void GamePlayerPrefs::Unbind() {
  Bind(nullptr, nullptr);
}

bool GamePlayerPrefs::IsBound() {
  return TheState().store != nullptr;
}

bool GamePlayerPrefs::UseCrypto() {
  State& s = TheState();
  if (!s.needCrypto) {
    // GameManager::canCryptoInfo must have its final value before the first read or write after
    // Bind; a later change goes unnoticed.
    s.needCrypto = GameManager::canCryptoInfo;
    if (*s.needCrypto && !CryptoPlayerPrefs::IsConfigured()) {
      // Saving in the clear beats not saving at all; the settings need fixing.
      if (s.log)
        s.log->Error(
            "player data: encryption is switched on but secretKey/secretIV are not configured; "
            "keeping the data unencrypted");
      // Caching the fallback also keeps the error to one line per binding.
      s.needCrypto = false;
    }
  }
  return *s.needCrypto;
}

// Asking is enough to fix the choice, just as a read or write would.
bool GamePlayerPrefs::needCryptoInfo() {
  return UseCrypto();
}

// The early return keeps a value meant for the encrypted path from also being written in the
// clear; the other setters do the same.
void GamePlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (UseCrypto()) return CryptoPlayerPrefs::SetString(key, value);
  if (auto* store = TheState().store) store->SetString(key, value);
}

void GamePlayerPrefs::SetInt(const std::string& key, int value) {
  if (UseCrypto()) return CryptoPlayerPrefs::SetInt(key, value);
  if (auto* store = TheState().store) store->SetInt(key, value);
}

void GamePlayerPrefs::SetFloat(const std::string& key, float value) {
  if (UseCrypto()) return CryptoPlayerPrefs::SetFloat(key, value);
  if (auto* store = TheState().store) store->SetFloat(key, value);
}

std::string GamePlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  if (UseCrypto()) return CryptoPlayerPrefs::GetString(key, defaultValue);
  auto* store = TheState().store;
  return store ? store->GetString(key, defaultValue) : defaultValue;
}

int GamePlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  if (UseCrypto()) return CryptoPlayerPrefs::GetInt(key, defaultValue);
  auto* store = TheState().store;
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float GamePlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  if (UseCrypto()) return CryptoPlayerPrefs::GetFloat(key, defaultValue);
  auto* store = TheState().store;
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

bool GamePlayerPrefs::HasKey(const std::string& key) {
  if (UseCrypto()) return CryptoPlayerPrefs::HasKey(key);
  auto* store = TheState().store;
  return store && store->HasKey(key);
}

void GamePlayerPrefs::DeleteKey(const std::string& key) {
  if (UseCrypto()) return CryptoPlayerPrefs::DeleteKey(key);
  if (auto* store = TheState().store) store->DeleteKey(key);
}

void GamePlayerPrefs::DeleteAll() {
  if (auto* store = TheState().store) store->DeleteAll();
}

// Needs no path check, since CryptoPlayerPrefs was bound to this same store.
void GamePlayerPrefs::Save() {
  if (auto* store = TheState().store) store->Save();
}

void GamePlayerPrefs::SetDate(const std::string& key, std::chrono::system_clock::time_point when) {
  SetString(key, StoredDate::Format(when));
}

std::optional<std::chrono::system_clock::time_point> GamePlayerPrefs::GetDate(
    const std::string& key) {
  // Checked first so that an absent key stays silent, while a present but unreadable one gets
  // logged below.
  if (!HasKey(key)) return std::nullopt;
  const std::string text = GetString(key, "");
  if (auto when = StoredDate::Parse(text)) return when;
  State& s = TheState();
  // insert reports true only for a key not yet in the set, which limits the log to one line per
  // key.
  if (s.badDates.insert(key).second && s.log)
    s.log->Print(engine::LogLevel::Error, "player data: \"", key,
                 "\" does not hold a date; taken as never written");
  return std::nullopt;
}

// The date calls and the binding calls are not offered by name, and needCryptoInfo has a getter
// only.
void GamePlayerPrefs::RegisterType(engine::TypeRegistry& types) {
  types.RegisterStatic("GamePlayerPrefs")
      .Op("SetString", &GamePlayerPrefs::SetString)
      .Op("SetInt", &GamePlayerPrefs::SetInt)
      .Op("SetFloat", &GamePlayerPrefs::SetFloat)
      .Op("GetString", &GamePlayerPrefs::GetString)
      .Op("GetInt", &GamePlayerPrefs::GetInt)
      .Op("GetFloat", &GamePlayerPrefs::GetFloat)
      .Op("HasKey", &GamePlayerPrefs::HasKey)
      .Op("DeleteKey", &GamePlayerPrefs::DeleteKey)
      .Op("DeleteAll", &GamePlayerPrefs::DeleteAll)
      .Op("Save", &GamePlayerPrefs::Save)
      .Property<bool>("needCryptoInfo", [] { return GamePlayerPrefs::needCryptoInfo(); });
}

}  // namespace game
