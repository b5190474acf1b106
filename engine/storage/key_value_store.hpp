#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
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
// Opening never fails on a bad file: a damaged prefs.db is moved aside (the three newest
// prefs.db.corrupt-* are kept) and the newest sound backup (prefs.db.bak, then the older
// generations .bak.1 and .bak.2, written by Backup()) is restored, else an empty store starts;
// a data directory that cannot be used gives an in-memory store for the run. A store that
// opens but is empty, or lacks its table, while a backup holds values counts as damaged. Each
// of these is logged.
//
// A write the disk does not take (a full disk) is kept in memory: reads see it, the setter
// answers false, one error line is logged, and every later write, Save() and Backup() tries
// again until the disk takes it.
//
// Thread-safe: calls from the plug-in's thread are serialised with the game thread's.
class KeyValueStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";
  // Backups kept: prefs.db.bak, .bak.1, .bak.2 (newest first).
  static constexpr int kBackupGenerations = 3;
  // Damaged files kept for a look: the newest prefs.db.corrupt-* (older ones are removed).
  static constexpr std::size_t kCorruptFilesKept = 3;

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

  // True when the value is on disk; false when it is kept in memory for now (see above).
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<StoreEntry> Get(std::string_view key) const;

  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Writes what is kept in memory, then checkpoints the WAL into the database file. Every set
  // is already committed; this only moves the data to its final place and syncs it. False
  // while writes are still kept in memory.
  bool Save();
  // Writes a consistent copy of the store to prefs.db.bak (through a temporary file, so an
  // interrupted backup never spoils the previous one), the previous backups moving down to
  // .bak.1 and .bak.2. Called at clean exit and app pause. A store that holds nothing never
  // replaces a backup that holds values. False, with the reason logged, when there is nothing
  // to back up to, the store is empty or damaged, or the copy failed.
  bool Backup();
  // Writes kept in memory because the disk did not take them.
  std::size_t PendingWrites() const;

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

  // A write kept in memory: the entry, or a deletion.
  using PendingWrite = std::optional<StoreEntry>;

  template <class Bind>
  bool Put(std::string_view key, StoreValueType type, Bind bind);
  bool Write(const std::string& key, const PendingWrite& write);
  // Writes what is kept in memory; true when nothing is left (the lock is held).
  bool RetryPending();
  // A write the disk refused goes to memory; the first one of a series is logged.
  void KeepInMemory(std::string key, PendingWrite write, int rc);
  void Checkpoint();

  SqliteDatabasePtr db_;
  Statements statements_;
  std::filesystem::path path_;
  Log& log_;
  mutable std::mutex mutex_;
  std::map<std::string, PendingWrite, std::less<>> pending_;
  bool pendingClear_ = false;  // a DeleteAll not yet on disk, before the writes in pending_
};

}  // namespace engine
