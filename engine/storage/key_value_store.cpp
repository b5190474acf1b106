#include "engine/storage/key_value_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Codes of the "type" column.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr int kSchemaVersion = 1;
// A second process on the same file (a tool, a second game window) waits this long for a lock.
constexpr int kBusyTimeoutMs = 2000;

// One row per key. The checks keep the value's storage in line with its type code, so a row
// read back always decodes; SQLite stores a NaN double as NULL, so a float may be NULL.
constexpr const char* kCreateSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS prefs (
  key TEXT PRIMARY KEY NOT NULL,
  type INTEGER NOT NULL,
  value,
  CHECK ((type = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)
      OR (type = 1 AND typeof(value) IN ('real', 'null'))
      OR (type = 2 AND typeof(value) = 'text'))
) WITHOUT ROWID;
COMMIT;
)sql";

enum class Outcome {
  Ok,
  Damaged,   // the file is not a sound preference store: move it aside and recover
  Unusable,  // the file or its directory cannot be used (permissions, I/O, a directory in the way)
};

int TypeCode(StoreValueType type) {
  switch (type) {
    case StoreValueType::Int:
      return kTypeInt;
    case StoreValueType::Float:
      return kTypeFloat;
    case StoreValueType::String:
      return kTypeString;
  }
  return kTypeString;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.native() + std::string(suffix));
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// A database file and the side files SQLite may leave beside it.
void RemoveDatabaseFiles(const fs::path& file) {
  for (std::string_view suffix : {"", "-journal", "-wal", "-shm"})
    RemoveQuietly(WithSuffix(file, suffix));
}

// Makes a rename in `dir` durable before we rely on it.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::int64_t UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Moves `file` aside as file + "." + label + "-<unix time>", with its WAL, which may hold the
// newest commits and belongs to that file alone (replayed onto another database it would
// corrupt it). The -shm is only an index of the WAL, rebuilt by whoever opens the moved file,
// so it is dropped. Also works when `file` itself is gone and only its WAL was left behind.
std::optional<fs::path> MoveAside(const fs::path& file, std::string_view label,
                                  std::string& error) {
  // Built by appends: g++ 12 at -O3 warns falsely (-Wrestrict) on the chained form.
  std::string stem = ".";
  stem.append(label).append("-").append(std::to_string(UnixSeconds()));
  fs::path target = WithSuffix(file, stem);
  for (int n = 1; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n)
    target = WithSuffix(file, stem + "." + std::to_string(n));
  std::error_code ec;
  if (Exists(file)) {
    fs::rename(file, target, ec);
    if (ec) {
      error = "cannot move " + file.string() + " aside: " + ec.message();
      return std::nullopt;
    }
  }
  const fs::path wal = WithSuffix(file, "-wal");
  if (Exists(wal)) {
    fs::rename(wal, WithSuffix(target, "-wal"), ec);
    if (ec) {
      error = "cannot move " + wal.string() + " aside: " + ec.message();
      return std::nullopt;
    }
  }
  RemoveQuietly(WithSuffix(file, "-shm"));
  SyncDirectory(file.parent_path());
  return target;
}

// SQLite's "file:" URIs take the path percent-encoded.
std::string FileUri(const fs::path& path, std::string_view query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path.native()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

std::string ErrorText(sqlite3* db, int rc) {
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// First column of the first row of `sql`, as text ("" when there is no row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const SqliteStatementPtr statement(raw);
  if (rc != SQLITE_OK) return rc;
  const int step = sqlite3_step(raw);
  out.clear();
  if (step == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    if (text != nullptr) out = text;
    return SQLITE_OK;
  }
  return step == SQLITE_DONE ? SQLITE_OK : step;
}

// SQLITE_OK with `problem` empty when the file is sound; the first problem found otherwise.
int QuickCheck(sqlite3* db, std::string& problem) {
  std::string answer;
  const int rc = QueryText(db, "PRAGMA quick_check(1)", answer);
  problem = (rc == SQLITE_OK && answer != "ok") ? answer : "";
  if (rc == SQLITE_OK && problem.empty() && answer.empty()) problem = "no answer";
  return rc;
}

int Prepare(sqlite3* db, const char* sql, SqliteStatementPtr& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

// Binds text, including the empty text (a null pointer would bind NULL instead).
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

float ReadFloat(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL)
    return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(sqlite3_column_double(statement, column));
}

std::string ReadText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Decodes the (type, value) pair at `typeColumn` and the column after it.
std::optional<StoreEntry> ReadEntry(sqlite3_stmt* statement, int typeColumn, std::string key) {
  const int valueColumn = typeColumn + 1;
  switch (sqlite3_column_int(statement, typeColumn)) {
    case kTypeInt:
      return StoreEntry{std::move(key), StoreValueType::Int,
                        sqlite3_column_int(statement, valueColumn)};
    case kTypeFloat:
      return StoreEntry{std::move(key), StoreValueType::Float, ReadFloat(statement, valueColumn)};
    case kTypeString:
      return StoreEntry{std::move(key), StoreValueType::String, ReadText(statement, valueColumn)};
    default:
      return std::nullopt;
  }
}

// Leaves a cached statement ready for its next use, whichever way the call ends.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// Binds `key` to the statement's first parameter and steps once. True when a row is current;
// a failure is logged and reads as "no row".
bool FindRow(sqlite3_stmt* statement, std::string_view key, Log& log) {
  int rc = BindText(statement, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    log.Print(LogLevel::Error, "Preference store: cannot read \"", key,
              "\": ", ErrorText(sqlite3_db_handle(statement), rc));
  return false;
}

}  // namespace

struct KeyValueStore::Connection {
  SqliteDatabasePtr db;
  Statements statements;
  Outcome outcome = Outcome::Ok;
  std::string reason;

  Connection&& Fail(int rc, bool layoutStep) && {
    const int primary = rc & 0xFF;
    // A foreign layout (a "prefs" table of another shape) is reported as a plain SQL error.
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                         (layoutStep && primary == SQLITE_ERROR);
    outcome = damaged ? Outcome::Damaged : Outcome::Unusable;
    reason = ErrorText(db.get(), rc);
    db.reset();
    return std::move(*this);
  }
};

namespace {

// Copies a whole database into a new file at `target` with SQLite's online backup, then makes
// the copy a plain rollback-journal file, readable alone without WAL side files.
bool CopyDatabase(sqlite3* source, const fs::path& target, std::string& error) {
  RemoveDatabaseFiles(target);
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteDatabasePtr copy(raw);
  if (rc == SQLITE_OK) {
    SqliteBackupPtr backup(sqlite3_backup_init(raw, "main", source, "main"));
    if (backup == nullptr) {
      rc = sqlite3_errcode(raw);
    } else {
      rc = sqlite3_backup_step(backup.get(), -1);
      const int finish = sqlite3_backup_finish(backup.release());
      rc = rc == SQLITE_DONE ? finish : rc;
    }
  }
  if (rc == SQLITE_OK) rc = Exec(raw, "PRAGMA journal_mode=DELETE");
  if (rc != SQLITE_OK) {
    error = ErrorText(raw, rc);
    copy.reset();
    RemoveDatabaseFiles(target);
    return false;
  }
  copy.reset();
  return true;
}

// Restores `backup` as `file` (which must not exist) when the backup is itself sound. The copy
// is made under a temporary name and renamed into place, so a crash midway leaves no half file.
bool RestoreBackup(const fs::path& backup, const fs::path& file, std::string& note) {
  if (!Exists(backup)) {
    note = "there is no backup";
    return false;
  }
  // Immutable: read the file as it lies, with no locks and no side files beside it.
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(FileUri(backup, "immutable=1").c_str(), &raw,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  const SqliteDatabasePtr source(raw);
  std::string problem;
  if (rc == SQLITE_OK) rc = QuickCheck(raw, problem);
  if (rc == SQLITE_OK && problem.empty()) {
    SqliteStatementPtr probe;
    rc = Prepare(raw, "SELECT key, type, value FROM prefs", probe);
  }
  if (rc != SQLITE_OK || !problem.empty()) {
    note = "the backup " + backup.filename().string() + " is unusable (" +
           (problem.empty() ? ErrorText(raw, rc) : problem) + ")";
    return false;
  }
  const fs::path temp = WithSuffix(file, ".restore");
  std::string error;
  if (!CopyDatabase(raw, temp, error)) {
    note = "the backup could not be copied (" + error + ")";
    return false;
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    RemoveDatabaseFiles(temp);
    note = "the backup could not be put in place (" + ec.message() + ")";
    return false;
  }
  SyncDirectory(file.parent_path());
  return true;
}

}  // namespace

KeyValueStore::KeyValueStore(Connection connection, fs::path path, Log& log)
    : db_(std::move(connection.db)),
      statements_(std::move(connection.statements)),
      path_(std::move(path)),
      log_(log) {}

KeyValueStore::~KeyValueStore() = default;

KeyValueStore::Connection KeyValueStore::Connect(const fs::path& file) {
  const bool inMemory = file.empty();
  Connection c;
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  c.db.reset(raw);
  if (rc != SQLITE_OK) return std::move(c).Fail(rc, false);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file has passed its checks, closing must not checkpoint: that would write the
  // WAL into a damaged file and delete the WAL, instead of leaving both as they were found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  if (!inMemory) {
    // The first read of the file: one that is not a database at all shows here too.
    rc = QuickCheck(raw, c.reason);
    if (rc != SQLITE_OK) return std::move(c).Fail(rc, false);
    if (!c.reason.empty()) {
      c.reason = "integrity check: " + c.reason;
      c.outcome = Outcome::Damaged;
      c.db.reset();
      return c;
    }
    std::string mode;
    rc = QueryText(raw, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return std::move(c).Fail(rc, false);
    if (mode != "wal") {
      c.reason = "write-ahead logging is not available (journal mode " + mode + ")";
      c.outcome = Outcome::Unusable;
      c.db.reset();
      return c;
    }
    // NORMAL: a commit is in the WAL when the set returns, which survives the process dying;
    // only the checkpoints sync. FULL would sync every set, far above our cost per set.
    rc = Exec(raw, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return std::move(c).Fail(rc, false);
  }

  // BEGIN IMMEDIATE takes the write lock, so a file we may read but not write fails here.
  rc = Exec(raw, kCreateSchema);
  if (rc != SQLITE_OK) return std::move(c).Fail(rc, true);
  std::string version;
  rc = QueryText(raw, "PRAGMA user_version", version);
  if (rc == SQLITE_OK && version == "0")
    rc = Exec(raw, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
  if (rc != SQLITE_OK) return std::move(c).Fail(rc, true);

  Statements& s = c.statements;
  rc = Prepare(raw, "SELECT type, value FROM prefs WHERE key = ?1", s.select);
  if (rc == SQLITE_OK)
    rc = Prepare(raw,
                 "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) "
                 "DO UPDATE SET type = excluded.type, value = excluded.value",
                 s.upsert);
  if (rc == SQLITE_OK) rc = Prepare(raw, "DELETE FROM prefs WHERE key = ?1", s.remove);
  if (rc == SQLITE_OK) rc = Prepare(raw, "DELETE FROM prefs", s.removeAll);
  if (rc == SQLITE_OK) rc = Prepare(raw, "SELECT key, type, value FROM prefs ORDER BY key", s.dump);
  if (rc != SQLITE_OK) return std::move(c).Fail(rc, true);

  if (!inMemory && sqlite3_db_readonly(raw, "main") == 1) {
    c.reason = "the file is read-only";
    c.outcome = Outcome::Unusable;
    c.statements = {};
    c.db.reset();
    return c;
  }
  // A sound store: the last close checkpoints, leaving one file after a clean exit.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return c;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory(Log& log) {
  Connection c = Connect(fs::path());
  if (c.outcome != Outcome::Ok) {
    // Only a failure to allocate gets here; there is nothing left to fall back on.
    log.Print(LogLevel::Error, "Preference store: cannot start an in-memory store: ", c.reason);
    throw std::runtime_error("cannot start an in-memory preference store: " + c.reason);
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(c), fs::path(), log));
}

std::unique_ptr<KeyValueStore> KeyValueStore::FallBackToMemory(Log& log, std::string_view why) {
  log.Print(LogLevel::Error, "Preference store: ", why,
            "; player data is kept in memory for this run and will not be saved");
  return OpenInMemory(log);
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& dir, Log& log) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec)
    return FallBackToMemory(
        log, "cannot create the data directory " + dir.string() + " (" + ec.message() + ")");

  const fs::path file = dir / kFileName;
  const fs::path backup = WithSuffix(file, ".bak");
  std::string trouble;  // what went wrong with the file, for the one warning below
  std::string note;     // how recovery went
  bool restored = false;
  std::string error;

  // Leftovers of an interrupted backup or restore are never read; drop them.
  RemoveDatabaseFiles(WithSuffix(file, ".bak.tmp"));
  RemoveDatabaseFiles(WithSuffix(file, ".restore"));

  if (!Exists(file)) {
    // A WAL without its database (a crash while moving a damaged file aside, or a file deleted
    // by hand) must not be replayed onto whatever database takes the name next.
    if (Exists(WithSuffix(file, "-wal"))) {
      const auto moved = MoveAside(file, "orphan", error);
      if (!moved) return FallBackToMemory(log, error);
      trouble = file.filename().string() +
                "-wal was left without its database and was moved aside as " +
                moved->filename().string() + "-wal";
    }
    RemoveQuietly(WithSuffix(file, "-shm"));
    // Missing while a backup exists: the file was lost (a crash between moving a damaged file
    // aside and restoring it); the backup holds the player's data.
    if (Exists(backup)) {
      trouble += (trouble.empty() ? "" : "; ") + file.string() + " is missing";
      restored = RestoreBackup(backup, file, note);
    }
  }

  Connection c = Connect(file);
  if (c.outcome == Outcome::Damaged) {
    const auto moved = MoveAside(file, "corrupt", error);
    if (!moved)
      return FallBackToMemory(log, file.string() + " is damaged (" + c.reason + ") and " + error);
    trouble += (trouble.empty() ? "" : "; ") + file.string() + " is damaged (" + c.reason +
               ") and was moved aside as " + moved->filename().string();
    restored = RestoreBackup(backup, file, note);
    c = Connect(file);
    if (c.outcome == Outcome::Damaged && restored) {
      // The copy of a backup that checked sound did not open: start empty; the backup stays.
      RemoveDatabaseFiles(file);
      restored = false;
      note = "the restored backup did not open (" + c.reason + ")";
      c = Connect(file);
    }
  }
  if (c.outcome != Outcome::Ok)
    return FallBackToMemory(log, "cannot use " + file.string() + " (" + c.reason + ")");

  if (!trouble.empty()) {
    const std::string outcome = restored ? "restored the backup " + backup.filename().string()
                                         : (note.empty() ? std::string("started an empty store")
                                                         : "started an empty store: " + note);
    log.Print(LogLevel::Warn, "Preference store: ", trouble, "; ", outcome);
  } else {
    log.Print(LogLevel::Info, "Preference store: ", file.string());
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(c), file, log));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_) || sqlite3_column_int(s, 0) != kTypeInt) return defaultValue;
  return sqlite3_column_int(s, 1);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_) || sqlite3_column_int(s, 0) != kTypeFloat) return defaultValue;
  return ReadFloat(s, 1);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_) || sqlite3_column_int(s, 0) != kTypeString)
    return std::string(defaultValue);
  return ReadText(s, 1);
}

std::optional<StoreEntry> KeyValueStore::Get(std::string_view key) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_)) return std::nullopt;
  return ReadEntry(s, 0, std::string(key));
}

bool KeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_)) return false;
  const int type = sqlite3_column_int(s, 0);
  return type == kTypeInt || type == kTypeFloat || type == kTypeString;
}

template <class Bind>
void KeyValueStore::Put(std::string_view key, StoreValueType type, Bind bind) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = statements_.upsert.get();
  const ResetOnExit reset{s};
  int rc = BindText(s, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, TypeCode(type));
  if (rc == SQLITE_OK) rc = bind(s);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc != SQLITE_DONE)
    log_.Print(LogLevel::Error, "Preference store: cannot store \"", key,
               "\": ", ErrorText(db_.get(), rc));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Put(key, StoreValueType::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  Put(key, StoreValueType::Float,
      [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Put(key, StoreValueType::String, [value](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

void KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = statements_.remove.get();
  const ResetOnExit reset{s};
  int rc = BindText(s, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc != SQLITE_DONE)
    log_.Print(LogLevel::Error, "Preference store: cannot delete \"", key,
               "\": ", ErrorText(db_.get(), rc));
}

void KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = statements_.removeAll.get();
  const ResetOnExit reset{s};
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE)
    log_.Print(LogLevel::Error,
               "Preference store: cannot delete all keys: ", ErrorText(db_.get(), rc));
}

std::vector<StoreEntry> KeyValueStore::Dump() const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = statements_.dump.get();
  const ResetOnExit reset{s};
  std::vector<StoreEntry> entries;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    if (auto entry = ReadEntry(s, 1, ReadText(s, 0))) entries.push_back(std::move(*entry));
  if (rc != SQLITE_DONE)
    log_.Print(LogLevel::Error,
               "Preference store: cannot list the keys: ", ErrorText(db_.get(), rc));
  return entries;
}

void KeyValueStore::Checkpoint() {
  if (IsInMemory()) return;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Busy: another process is reading the file; the commits stay safe in the WAL meanwhile.
  if (rc == SQLITE_BUSY)
    log_.Debug("Preference store: checkpoint postponed, the file is in use elsewhere");
  else if (rc != SQLITE_OK)
    log_.Print(LogLevel::Warn, "Preference store: checkpoint failed: ", ErrorText(db_.get(), rc));
}

void KeyValueStore::Save() {
  std::lock_guard lock(mutex_);
  Checkpoint();
}

bool KeyValueStore::Backup() {
  std::lock_guard lock(mutex_);
  if (IsInMemory()) {
    log_.Info("Preference store: in memory only, nothing to back up");
    return false;
  }
  Checkpoint();
  // Never replace a good backup with a copy of a damaged store.
  std::string problem;
  const int rc = QuickCheck(db_.get(), problem);
  if (rc != SQLITE_OK || !problem.empty()) {
    log_.Print(LogLevel::Error, "Preference store: not backed up, the store fails its check (",
               problem.empty() ? ErrorText(db_.get(), rc) : problem,
               "); the previous backup is kept");
    return false;
  }
  const fs::path backup = WithSuffix(path_, ".bak");
  const fs::path temp = WithSuffix(path_, ".bak.tmp");
  std::string error;
  if (!CopyDatabase(db_.get(), temp, error)) {
    log_.Print(LogLevel::Error, "Preference store: backup failed: ", error);
    return false;
  }
  std::error_code ec;
  fs::rename(temp, backup, ec);
  if (ec) {
    RemoveDatabaseFiles(temp);
    log_.Print(LogLevel::Error, "Preference store: backup failed: cannot write ", backup.string(),
               ": ", ec.message());
    return false;
  }
  SyncDirectory(path_.parent_path());
  return true;
}

}  // namespace engine
