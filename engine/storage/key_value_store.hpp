#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/storage/sqlite_deleter.hpp"

namespace engine {

enum class StoreValueType { Int, Float, String };

struct StoreEntry {
  std::string key;
  StoreValueType type;
  std::variant<int, float, std::string> value;

  bool operator==(const StoreEntry&) const = default;
};

// The engine's preference store: text keys mapped to a 32-bit int, a 32-bit float or a text,
// kept in one SQLite file, "prefs.db", in the player's data directory.
//
// Durability: every set is committed before it returns. The file runs in WAL mode with
// synchronous=NORMAL, so a committed value survives the process being killed at any moment
// (the commit is in the WAL, which the next open replays); Save() and Backup() checkpoint,
// which also makes everything written so far safe against power loss.
//
// A key has one type at a time: setting it with another type replaces it, and a get of the
// other types then answers the caller's default, as for an absent key.
//
// Opening never fails on a bad file: a damaged prefs.db is moved aside and the last sound
// backup (prefs.db.bak, written by Backup()) is restored, else an empty store starts; a data
// directory that cannot be used gives an in-memory store for the run. Each of these is logged.
//
// Thread-safe: calls from the plug-in's thread are serialised with the game thread's.
class KeyValueStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";

  // Opens (or creates) dir/"prefs.db"; see the recovery rules above.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dir, Log& log);
  // A store that lives in memory only, for tests and tools run without a data directory.
  static std::unique_ptr<KeyValueStore> OpenInMemory(Log& log);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<StoreEntry> Get(std::string_view key) const;

  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Checkpoints the WAL into the database file. Every set is already committed; this only
  // moves the data to its final place and syncs it.
  void Save();
  // Writes a consistent copy of the store to prefs.db.bak (through a temporary file, so an
  // interrupted backup never spoils the previous one). Called at clean exit and app pause.
  // False, with the reason logged, when there is nothing to back up to or the copy failed.
  bool Backup();

  // Every entry, sorted by key (byte order of the UTF-8 text).
  std::vector<StoreEntry> Dump() const;

  // The database file; empty for an in-memory store.
  const std::filesystem::path& Path() const { return path_; }
  bool IsInMemory() const { return path_.empty(); }

 private:
  // Prepared once per connection; the hot path only binds, steps and resets.
  struct Statements {
    SqliteStatementPtr select;
    SqliteStatementPtr upsert;
    SqliteStatementPtr remove;
    SqliteStatementPtr removeAll;
    SqliteStatementPtr dump;
  };
  struct Connection;

  KeyValueStore(Connection connection, std::filesystem::path path, Log& log);

  // Opens, checks and prepares `file`; an empty path means a store in memory.
  static Connection Connect(const std::filesystem::path& file);
  static std::unique_ptr<KeyValueStore> FallBackToMemory(Log& log, std::string_view why);

  template <class Bind>
  void Put(std::string_view key, StoreValueType type, Bind bind);
  void Checkpoint();

  SqliteDatabasePtr db_;
  Statements statements_;
  std::filesystem::path path_;
  Log& log_;
  mutable std::mutex mutex_;
};

}  // namespace engine
