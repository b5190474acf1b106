/*
 * Each overload passes its handle to the matching SQLite release call; sqlite3_close_v2 accepts
 * statements still open and finishes closing once they are finalized.
 */
#include "engine/storage/sqlite_deleter.hpp"

#include <sqlite3.h>

namespace engine {

void SqliteDeleter::operator()(sqlite3* db) const noexcept {
  sqlite3_close_v2(db);
}

void SqliteDeleter::operator()(sqlite3_stmt* statement) const noexcept {
  sqlite3_finalize(statement);
}

void SqliteDeleter::operator()(sqlite3_backup* backup) const noexcept {
  sqlite3_backup_finish(backup);
}

}  // namespace engine
