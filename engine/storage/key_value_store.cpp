#include "engine/storage/key_value_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <tuple>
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
  // Numbered after the highest one of this second, so that the names keep their order even
  // when older files were removed.
  const std::string taken = target.filename().string() + ".";
  long long highest = 0;
  std::error_code scanEc;
  for (auto it = fs::directory_iterator(file.parent_path(), scanEc);
       !scanEc && it != fs::directory_iterator(); it.increment(scanEc)) {
    const std::string name = it->path().filename().string();
    long long n = 0;
    if (name.starts_with(taken) && std::sscanf(name.c_str() + taken.size(), "%lld", &n) == 1)
      highest = std::max(highest, n);
  }
  if (highest > 0 || Exists(target) || Exists(WithSuffix(target, "-wal")))
    target = WithSuffix(file, stem + "." + std::to_string(highest + 1));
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
  bool hadTable = true;  // the file had the preference table before this open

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

// The values in the store of `db`; -1 when they cannot be counted.
long long CountRows(sqlite3* db) {
  std::string count;
  if (QueryText(db, "SELECT count(*) FROM prefs", count) != SQLITE_OK || count.empty()) return -1;
  return std::stoll(count);
}

// Backup generation `n`: prefs.db.bak, prefs.db.bak.1, ...
fs::path BackupFile(const fs::path& file, int n) {
  return WithSuffix(file, n == 0 ? ".bak" : ".bak." + std::to_string(n));
}

// The values in the backup file; -1 when it is absent or unusable.
long long BackupRows(const fs::path& backup) {
  if (!Exists(backup)) return -1;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(FileUri(backup, "immutable=1").c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  const SqliteDatabasePtr db(raw);
  return rc == SQLITE_OK ? CountRows(raw) : -1;
}

bool AnyBackupHoldsValues(const fs::path& file) {
  for (int n = 0; n < KeyValueStore::kBackupGenerations; ++n)
    if (BackupRows(BackupFile(file, n)) > 0) return true;
  return false;
}

// Keeps the `keep` newest files moved aside as file + ".corrupt-<time>[.n]" (with their WAL).
void PruneMovedAside(const fs::path& file, std::size_t keep) {
  const std::string prefix = file.filename().string() + ".corrupt-";
  struct Found {
    long long time, n;
    fs::path path;
  };
  std::vector<Found> found;
  std::error_code ec;
  for (auto it = fs::directory_iterator(file.parent_path(), ec);
       !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || name.ends_with("-wal")) continue;
    long long time = 0, n = 0;
    if (std::sscanf(name.c_str() + prefix.size(), "%lld.%lld", &time, &n) < 1) continue;
    found.push_back({time, n, it->path()});
  }
  if (found.size() <= keep) return;
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::tie(a.time, a.n) > std::tie(b.time, b.n);
  });
  for (std::size_t i = keep; i < found.size(); ++i) {
    RemoveQuietly(found[i].path);
    RemoveQuietly(WithSuffix(found[i].path, "-wal"));
  }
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

// Restores the newest backup generation that is sound and holds values; `restoredFrom` names it.
bool RestoreNewestBackup(const fs::path& file, std::string& note, fs::path& restoredFrom) {
  std::string notes;
  for (int n = 0; n < KeyValueStore::kBackupGenerations; ++n) {
    const fs::path backup = BackupFile(file, n);
    if (!Exists(backup)) continue;
    std::string why;
    if (BackupRows(backup) == 0) {
      why = "the backup " + backup.filename().string() + " holds no values";
    } else if (RestoreBackup(backup, file, why)) {
      restoredFrom = backup;
      return true;
    }
    notes += (notes.empty() ? "" : "; ") + why;
  }
  note = notes.empty() ? "there is no backup" : notes;
  return false;
}

}  // namespace

KeyValueStore::KeyValueStore(Connection connection, fs::path path, Log& log)
    : db_(std::move(connection.db)),
      statements_(std::move(connection.statements)),
      path_(std::move(path)),
      log_(log) {}

KeyValueStore::~KeyValueStore() {
  std::lock_guard lock(mutex_);
  if (!RetryPending())
    log_.Print(LogLevel::Error, "Preference store: ", pending_.size() + (pendingClear_ ? 1 : 0),
               " writes could not reach the disk before the game closed and are lost");
}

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

  std::string tables;
  rc = QueryText(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                 tables);
  if (rc != SQLITE_OK) return std::move(c).Fail(rc, false);
  c.hadTable = tables != "0";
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
  fs::path backup = BackupFile(file, 0);  // the one restored, when one is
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
    if (AnyBackupHoldsValues(file)) {
      trouble += (trouble.empty() ? "" : "; ") + file.string() + " is missing";
      restored = RestoreNewestBackup(file, note, backup);
    }
  }

  // A file that opens but lost what it held (emptied, its table gone) while a backup holds
  // values is damaged as well; without such a backup it is only reported.
  const bool existed = Exists(file) && !restored;
  std::error_code sizeEc;
  const bool zeroBytes = existed && fs::file_size(file, sizeEc) == 0 && !sizeEc;
  Connection c = Connect(file);
  if (existed && c.outcome == Outcome::Ok) {
    std::string lost;
    if (zeroBytes)
      lost = "is empty (0 bytes)";
    else if (!c.hadTable)
      lost = "has no preference table";
    else if (CountRows(c.db.get()) == 0)
      lost = "holds no values";
    if (!lost.empty() && AnyBackupHoldsValues(file)) {
      c = Connection{};
      c.outcome = Outcome::Damaged;
      c.reason = file.filename().string() + " " + lost;
    } else if (zeroBytes || !c.hadTable) {
      trouble += (trouble.empty() ? "" : "; ") + file.string() + " " + lost;
      note = "there is no backup holding values";
    }
  }
  if (c.outcome == Outcome::Damaged) {
    const auto moved = MoveAside(file, "corrupt", error);
    if (!moved)
      return FallBackToMemory(log, file.string() + " is damaged (" + c.reason + ") and " + error);
    PruneMovedAside(file, kCorruptFilesKept);
    trouble += (trouble.empty() ? "" : "; ") + file.string() + " is damaged (" + c.reason +
               ") and was moved aside as " + moved->filename().string();
    restored = RestoreNewestBackup(file, note, backup);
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

namespace {
// What the writes kept in memory say of `key`: nothing (ask the file), or the entry (null when
// deleted).
template <class Pending>
std::optional<const std::optional<StoreEntry>*> FromPending(const Pending& pending, bool cleared,
                                                            std::string_view key) {
  static const std::optional<StoreEntry> kNone;
  if (auto it = pending.find(key); it != pending.end()) return &it->second;
  if (cleared) return &kNone;
  return std::nullopt;
}
}  // namespace

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  if (auto p = FromPending(pending_, pendingClear_, key)) {
    const auto& e = **p;
    return e && e->type == StoreValueType::Int ? std::get<int>(e->value) : defaultValue;
  }
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_) || sqlite3_column_int(s, 0) != kTypeInt) return defaultValue;
  return sqlite3_column_int(s, 1);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  if (auto p = FromPending(pending_, pendingClear_, key)) {
    const auto& e = **p;
    return e && e->type == StoreValueType::Float ? std::get<float>(e->value) : defaultValue;
  }
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_) || sqlite3_column_int(s, 0) != kTypeFloat) return defaultValue;
  return ReadFloat(s, 1);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  if (auto p = FromPending(pending_, pendingClear_, key)) {
    const auto& e = **p;
    return e && e->type == StoreValueType::String ? std::get<std::string>(e->value)
                                                  : std::string(defaultValue);
  }
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_) || sqlite3_column_int(s, 0) != kTypeString)
    return std::string(defaultValue);
  return ReadText(s, 1);
}

std::optional<StoreEntry> KeyValueStore::Get(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (auto p = FromPending(pending_, pendingClear_, key)) return **p;
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_)) return std::nullopt;
  return ReadEntry(s, 0, std::string(key));
}

bool KeyValueStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (auto p = FromPending(pending_, pendingClear_, key)) return (*p)->has_value();
  sqlite3_stmt* s = statements_.select.get();
  const ResetOnExit reset{s};
  if (!FindRow(s, key, log_)) return false;
  const int type = sqlite3_column_int(s, 0);
  return type == kTypeInt || type == kTypeFloat || type == kTypeString;
}

std::size_t KeyValueStore::PendingWrites() const {
  std::lock_guard lock(mutex_);
  return pending_.size() + (pendingClear_ ? 1 : 0);
}

namespace {
int BindEntry(sqlite3_stmt* s, const StoreEntry& e) {
  switch (e.type) {
    case StoreValueType::Int:
      return sqlite3_bind_int(s, 3, std::get<int>(e.value));
    case StoreValueType::Float:
      return sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(e.value)));
    case StoreValueType::String:
      return BindText(s, 3, std::get<std::string>(e.value));
  }
  return SQLITE_MISUSE;
}
}  // namespace

// One write to the file: the entry, or the deletion of the key. SQLite's result code.
bool KeyValueStore::Write(const std::string& key, const PendingWrite& write) {
  sqlite3_stmt* s = write ? statements_.upsert.get() : statements_.remove.get();
  const ResetOnExit reset{s};
  int rc = BindText(s, 1, key);
  if (write) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, TypeCode(write->type));
    if (rc == SQLITE_OK) rc = BindEntry(s, *write);
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return true;
  KeepInMemory(key, write, rc);
  return false;
}

void KeyValueStore::KeepInMemory(std::string key, PendingWrite write, int rc) {
  if (pending_.empty() && !pendingClear_)
    log_.Print(LogLevel::Error, "Preference store: cannot store \"", key,
               "\": ", ErrorText(db_.get(), rc),
               "; kept in memory and written again when the disk takes it");
  pending_.insert_or_assign(std::move(key), std::move(write));
}

bool KeyValueStore::RetryPending() {
  if (pending_.empty() && !pendingClear_) return true;
  if (pendingClear_) {
    sqlite3_stmt* s = statements_.removeAll.get();
    const ResetOnExit reset{s};
    if (sqlite3_step(s) != SQLITE_DONE) return false;
    pendingClear_ = false;
  }
  while (!pending_.empty()) {
    // Copied: a failure keeps the write where it is and the rest waits for the next try.
    const std::string key = pending_.begin()->first;
    const PendingWrite write = pending_.begin()->second;
    if (!Write(key, write)) return false;
    pending_.erase(key);
  }
  log_.Print(LogLevel::Info, "Preference store: the values kept in memory are written now");
  return true;
}

template <class Bind>
bool KeyValueStore::Put(std::string_view key, StoreValueType type, Bind bind) {
  std::lock_guard lock(mutex_);
  StoreEntry entry{std::string(key), type, bind()};
  // Earlier writes go first, so the file never holds a newer value under an older one.
  if (!RetryPending()) {
    pending_.insert_or_assign(std::string(key), std::move(entry));
    return false;
  }
  return Write(entry.key, entry);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  return Put(key, StoreValueType::Int, [value] { return decltype(StoreEntry::value)(value); });
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
  return Put(key, StoreValueType::Float, [value] { return decltype(StoreEntry::value)(value); });
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Put(key, StoreValueType::String,
             [value] { return decltype(StoreEntry::value)(std::string(value)); });
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!RetryPending()) {
    pending_.insert_or_assign(std::string(key), std::nullopt);
    return false;
  }
  return Write(std::string(key), std::nullopt);
}

bool KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  pending_.clear();
  pendingClear_ = false;
  sqlite3_stmt* s = statements_.removeAll.get();
  const ResetOnExit reset{s};
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return true;
  log_.Print(LogLevel::Error,
             "Preference store: cannot delete all keys: ", ErrorText(db_.get(), rc),
             "; kept in memory and done again when the disk takes it");
  pendingClear_ = true;
  return false;
}

std::vector<StoreEntry> KeyValueStore::Dump() const {
  std::lock_guard lock(mutex_);
  std::map<std::string, StoreEntry> entries;
  if (!pendingClear_) {
    sqlite3_stmt* s = statements_.dump.get();
    const ResetOnExit reset{s};
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
      if (auto entry = ReadEntry(s, 1, ReadText(s, 0))) {
        std::string key = entry->key;
        entries.emplace(std::move(key), std::move(*entry));
      }
    if (rc != SQLITE_DONE)
      log_.Print(LogLevel::Error,
                 "Preference store: cannot list the keys: ", ErrorText(db_.get(), rc));
  }
  for (const auto& [key, write] : pending_) {
    if (write)
      entries.insert_or_assign(key, *write);
    else
      entries.erase(key);
  }
  std::vector<StoreEntry> out;
  out.reserve(entries.size());
  for (auto& [key, entry] : entries) out.push_back(std::move(entry));
  return out;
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

bool KeyValueStore::Save() {
  std::lock_guard lock(mutex_);
  const bool written = RetryPending();
  Checkpoint();
  return written;
}

bool KeyValueStore::Backup() {
  std::lock_guard lock(mutex_);
  if (IsInMemory()) {
    log_.Info("Preference store: in memory only, nothing to back up");
    return false;
  }
  RetryPending();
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
  const fs::path backup = BackupFile(path_, 0);
  // A store that lost everything must not push out the backups that still hold it.
  if (CountRows(db_.get()) == 0 && AnyBackupHoldsValues(path_)) {
    log_.Print(LogLevel::Warn, "Preference store: not backed up, the store holds no values while ",
               backup.filename().string(), " or an older backup does; the backups are kept");
    return false;
  }
  const fs::path temp = WithSuffix(path_, ".bak.tmp");
  std::string error;
  if (!CopyDatabase(db_.get(), temp, error)) {
    log_.Print(LogLevel::Error, "Preference store: backup failed: ", error);
    return false;
  }
  std::error_code ec;
  // The older generations move down one place; the oldest goes.
  RemoveQuietly(BackupFile(path_, kBackupGenerations - 1));
  for (int n = kBackupGenerations - 2; n >= 0; --n)
    if (Exists(BackupFile(path_, n)))
      fs::rename(BackupFile(path_, n), BackupFile(path_, n + 1), ec);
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
