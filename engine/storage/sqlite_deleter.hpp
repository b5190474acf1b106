#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_backup;

namespace engine {

// Releases SQLite handles: closes a connection, finalizes a statement, finishes a backup. Lets
// std::unique_ptr own them so that no path out of the store leaks a handle or a file lock.
struct SqliteDeleter {
  void operator()(sqlite3* db) const noexcept;
  void operator()(sqlite3_stmt* statement) const noexcept;
  void operator()(sqlite3_backup* backup) const noexcept;
};

using SqliteDatabasePtr = std::unique_ptr<sqlite3, SqliteDeleter>;
using SqliteStatementPtr = std::unique_ptr<sqlite3_stmt, SqliteDeleter>;
using SqliteBackupPtr = std::unique_ptr<sqlite3_backup, SqliteDeleter>;

}  // namespace engine
