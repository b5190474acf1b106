/*
 * Exercises KeyValueStore through real files: typed values are written, the store is closed and
 * reopened, and what comes back is compared. The fixture owns a temporary directory and a log that
 * its tests share, so the checks cover both the stored data and the warnings or errors reported.
 * The recovery tests first build a store with a backup and a leftover WAL, then damage files while
 * no store is open, and finally reopen to see what was restored, set aside or started empty.
 * Others kill a process after a write, fill a disk, or offer a directory that cannot be used.
 */
#include "engine/storage/key_value_store.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/small_disk.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using testing_support::TempDir;

// Returns the raw bytes. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// reader sees the whole content.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The entry's type must match the alternative its variant holds, or std::get throws. The setters'
// results are dropped, so callers check by reading back.
void Set(KeyValueStore& store, const StoreEntry& entry) {
  switch (entry.type) {
    case StoreValueType::Int:
      store.SetInt(entry.key, std::get<int>(entry.value));
      break;
    case StoreValueType::Float:
      store.SetFloat(entry.key, std::get<float>(entry.value));
      break;
    case StoreValueType::String:
      store.SetString(entry.key, std::get<std::string>(entry.value));
      break;
  }
}

// Defaults no case stores, so a default answer cannot pass for a stored value.
constexpr int kIntDefault = -77;
constexpr float kFloatDefault = -7.25f;
const std::string kStringDefault = "(default)";

// The typed getter of the entry's type answers its value; the other two answer their defaults.
void ExpectReads(const KeyValueStore& store, const StoreEntry& entry) {
  SCOPED_TRACE("key \"" + entry.key + "\"");
  EXPECT_TRUE(store.HasKey(entry.key));
  EXPECT_EQ(store.Get(entry.key), entry);
  const auto isType = [&](StoreValueType t) { return entry.type == t; };
  EXPECT_EQ(store.GetInt(entry.key, kIntDefault),
            isType(StoreValueType::Int) ? std::get<int>(entry.value) : kIntDefault);
  // Exact comparison is intended: a float has to come back bit for bit in value, even the smallest
  // denormal. NaN differs from itself and so has a test of its own.
  EXPECT_EQ(store.GetFloat(entry.key, kFloatDefault),
            isType(StoreValueType::Float) ? std::get<float>(entry.value) : kFloatDefault);
  EXPECT_EQ(store.GetString(entry.key, kStringDefault),
            isType(StoreValueType::String) ? std::get<std::string>(entry.value) : kStringDefault);
}

// Keys must stay distinct, because a test compares the size of a dump with the size of this table.
// The s suffix keeps the length of a literal, so "a\0b"s holds three bytes where a plain C string
// would stop after one.
const std::vector<StoreEntry>& ValueCases() {
  static const std::vector<StoreEntry> kCases = {
      {"coins_number", StoreValueType::Int, 0},
      {"int_min", StoreValueType::Int, std::numeric_limits<int>::min()},
      {"int_max", StoreValueType::Int, std::numeric_limits<int>::max()},
      {"negative_float", StoreValueType::Float, -2.5f},
      {"tiny_float", StoreValueType::Float, std::numeric_limits<float>::denorm_min()},
      {"float_max", StoreValueType::Float, std::numeric_limits<float>::max()},
      {"float_inf", StoreValueType::Float, -std::numeric_limits<float>::infinity()},
      {"third", StoreValueType::Float, 1.0f / 3.0f},
      {"empty_text", StoreValueType::String, ""s},
      {"quotes", StoreValueType::String, "it's \"5\"'); DROP TABLE prefs; --"s},
      {"utf8", StoreValueType::String, "Bramblix \u2605 \u4e16\u754c \U0001F344"s},
      {"embedded_nul", StoreValueType::String, "a\0b"s},
      {"long_text", StoreValueType::String, std::string(100000, 'x')},
      {"", StoreValueType::Int, 5},
      {"o'brien \"key\"", StoreValueType::String, "quoted key"s},
      {"\u043a\u043b\u044e\u0447", StoreValueType::Float, 0.5f},
      {"-9223372036854775808", StoreValueType::String, "-8589934592000000000"s},
  };
  return kCases;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Each call opens the same directory, so a second call after closing the first store reads what
  // that one left on disk.
  std::unique_ptr<KeyValueStore> OpenStore() { return KeyValueStore::Open(dir_.path(), log()); }
  Log& log() { return *log_; }

  // Empties the data directory and the log, for the next case of a table.
  void StartOver() {
    // Paths are gathered before anything is removed, because it is unspecified whether a running
    // directory_iterator notices entries that vanish.
    std::vector<fs::path> items;
    for (const auto& item : fs::directory_iterator(dir_.path())) items.push_back(item.path());
    for (const auto& item : items) fs::remove_all(item);
    // The old log is destroyed here, so a store that was opened with it must be gone before this
    // runs.
    log_ = std::make_unique<Log>(LogLevel::Debug, false);
  }
  fs::path File() const { return dir_.path() / "prefs.db"; }
  fs::path BackupFile() const { return dir_.path() / "prefs.db.bak"; }

  // Counts lines that start with the level and a space, as in "WARN ". rfind with position 0 looks
  // only at the start of the line, so the word inside a message does not count.
  int LogLines(std::string_view level) const {
    const auto lines = log_->LastLines(1000);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(std::string(level) + " ", 0) == 0;
    }));
  }
  std::string LastLogLine() const {
    const auto lines = log_->LastLines(1);
    return lines.empty() ? "" : lines.back();
  }

  // Files in the data directory named `prefix`... and, when given, ...`suffix`.
  std::vector<fs::path> FilesNamed(std::string_view prefix, std::string_view suffix = "") const {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(dir_.path())) {
      const std::string name = item.path().filename().string();
      // Without a suffix, SQLite's -wal and -shm companions are skipped, so a database set aside
      // together with its WAL counts as one file. To get the companions, ask for their suffix. The
      // result is in directory order, which is unspecified.
      const bool side = name.ends_with("-wal") || name.ends_with("-shm");
      const bool match = suffix.empty() ? !side : name.ends_with(suffix);
      if (name.starts_with(prefix) && match) found.push_back(item.path());
    }
    return found;
  }

  // GoogleTest builds a new fixture object for each test, so tests do not see each other's files.
  TempDir dir_;
  // Held by pointer so that a table-driven test can swap in an empty log between cases.
  std::unique_ptr<Log> log_ = std::make_unique<Log>(LogLevel::Debug, false);
};

TEST_F(KeyValueStoreTest, EachTypeReadsBackAndOtherTypesAnswerTheirDefaults) {
  auto memory = KeyValueStore::OpenInMemory(log());
  auto file = OpenStore();
  ASSERT_FALSE(file->IsInMemory());
  // All entries are written before any is read, so a key that overwrote another would show up.
  for (const auto& entry : ValueCases()) {
    Set(*memory, entry);
    Set(*file, entry);
  }
  for (const auto& entry : ValueCases()) {
    ExpectReads(*memory, entry);
    ExpectReads(*file, entry);
  }

  // Closing first matters: a plain assignment would open the new store while the old one was still
  // open.
  file.reset();
  file = OpenStore();
  for (const auto& entry : ValueCases()) ExpectReads(*file, entry);
  // Equal counts show that no key was lost, merged with another or added.
  EXPECT_EQ(file->Dump().size(), ValueCases().size());
  EXPECT_EQ(LogLines("WARN") + LogLines("ERROR"), 0);
}

TEST_F(KeyValueStoreTest, AbsentKeyAnswersTheDefaults) {
  auto store = OpenStore();
  // Another key is present, so the answers below come from the missing key and not from an empty
  // store.
  store->SetInt("other", 1);
  EXPECT_FALSE(store->HasKey("lives_number"));
  EXPECT_EQ(store->Get("lives_number"), std::nullopt);
  EXPECT_EQ(store->GetInt("lives_number", 15), 15);
  EXPECT_EQ(store->GetInt("lives_number"), 0);
  EXPECT_EQ(store->GetFloat("lives_number", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("lives_number", "none"), "none");
  EXPECT_EQ(store->GetString("lives_number"), "");
}

// SQLite turns a NaN bound as a double into NULL, so the entry's type has to survive by other
// means than the value. The test looks at both, after a reopen, and checks with isnan because NaN
// equals nothing.
TEST_F(KeyValueStoreTest, NotANumberFloatStaysAFloat) {
  auto store = OpenStore();
  store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  store.reset();
  store = OpenStore();
  EXPECT_TRUE(std::isnan(store->GetFloat("speed", 1.0f)));
  ASSERT_TRUE(store->Get("speed").has_value());
  EXPECT_EQ(store->Get("speed")->type, StoreValueType::Float);
  EXPECT_EQ(store->GetInt("speed", kIntDefault), kIntDefault);
}

TEST_F(KeyValueStoreTest, SettingAnotherTypeReplacesTheValue) {
  // The values are close on purpose: if 12 were left behind or converted to "12", reading with the
  // wrong getter would reveal it.
  const StoreEntry samples[] = {{"k", StoreValueType::Int, 12},
                                {"k", StoreValueType::Float, 12.5f},
                                {"k", StoreValueType::String, "12"s}};
  auto store = KeyValueStore::OpenInMemory(log());
  for (const auto& from : samples) {
    for (const auto& to : samples) {
      // Leaves the six ordered pairs of different types out of nine.
      if (from.type == to.type) continue;
      SCOPED_TRACE(std::to_string(static_cast<int>(from.type)) + " -> " +
                   std::to_string(static_cast<int>(to.type)));
      Set(*store, from);
      Set(*store, to);
      ExpectReads(*store, to);
      // The whole dump is compared, so an old row left beside the new one would fail.
      EXPECT_EQ(store->Dump(), std::vector<StoreEntry>{to});
    }
  }
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
  auto store = OpenStore();
  store->SetInt("lives_number", 15);
  store->SetString("next_reward_life_time", "-8585000000000000000");
  store->SetFloat("volume", 0.5f);

  store->DeleteKey("lives_number");
  // Deleting a key that does not exist must be harmless; the log is checked for errors at the end.
  store->DeleteKey("never_set");
  EXPECT_FALSE(store->HasKey("lives_number"));
  EXPECT_EQ(store->GetInt("lives_number", 3), 3);
  EXPECT_TRUE(store->HasKey("volume"));

  store.reset();
  store = OpenStore();
  EXPECT_FALSE(store->HasKey("lives_number"));
  EXPECT_EQ(store->GetString("next_reward_life_time"), "-8585000000000000000");

  store->DeleteAll();
  EXPECT_TRUE(store->Dump().empty());
  EXPECT_FALSE(store->HasKey("volume"));
  store->SetInt("sound_enabled", 1);  // still writable after clearing

  store.reset();
  store = OpenStore();
  // Shows that both the clearing and the write after it reached the disk: the earlier keys are
  // gone and only the new one is left.
  EXPECT_EQ(store->Dump(), (std::vector<StoreEntry>{{"sound_enabled", StoreValueType::Int, 1}}));
  EXPECT_EQ(LogLines("ERROR"), 0);
}

// Order is by byte value, not by alphabet. 'B' (0x42) comes before 'a' (0x61), "a_b" before "ab"
// because '_' (0x5F) is below 'b' (0x62), and the accented key last because its first UTF-8 byte
// is 0xC3.
TEST_F(KeyValueStoreTest, DumpIsSortedByKeyBytes) {
  auto store = KeyValueStore::OpenInMemory(log());
  const std::vector<StoreEntry> entries = {
      {"level_stars_2_15", StoreValueType::Int, 3}, {"B", StoreValueType::String, "upper"s},
      {"ab", StoreValueType::Float, 1.5f},          {"a_b", StoreValueType::Int, 2},
      {"\u00e9t\u00e9", StoreValueType::Int, 4},    {"a", StoreValueType::String, ""s},
      {"level_stars_2_1", StoreValueType::Int, 1},
  };
  for (const auto& entry : entries) Set(*store, entry);
  store->SetInt("a_b", 20);  // an update keeps one entry per key

  std::vector<StoreEntry> expected = entries;
  // Index 3 is "a_b" only while the list is in its written order, so this must come before the
  // sort.
  expected[3].value = 20;
  std::sort(expected.begin(), expected.end(),
            [](const StoreEntry& x, const StoreEntry& y) { return x.key < y.key; });
  EXPECT_EQ(store->Dump(), expected);
  EXPECT_EQ(expected.front().key, "B");
  EXPECT_EQ(expected.back().key, "\u00e9t\u00e9");
}

TEST_F(KeyValueStoreTest, ValueSetJustBeforeAKillIsThereAfterRestart) {
  // The temporary store closes at the end of this statement. No SQLite connection may be open
  // across the fork below, as carrying one into a child process is not supported.
  OpenStore()->SetInt("coins_number", 1);

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log childLog(LogLevel::Off, false);
    auto store = KeyValueStore::Open(dir_.path(), childLog);
    // _exit leaves at once, without running the parent's test teardown in the child. The code 2
    // then appears in the parent's failure message.
    if (store->IsInMemory()) ::_exit(2);
    store->SetInt("coins_number", 1234);
    store->SetString("last_back_home_page_time", "-8584000000000000000");
    // SIGKILL cannot be caught, so no destructor runs and the store gets no chance to close or
    // checkpoint.
    std::raise(SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tells a child that was killed from one that left through _exit, which would mean the writes
  // were not tested.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  // The commits were never checkpointed: they are only in the WAL the dead process left.
  EXPECT_TRUE(fs::exists(dir_.path() / "prefs.db-wal"));

  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("coins_number"), 1234);
  EXPECT_EQ(store->GetString("last_back_home_page_time"), "-8584000000000000000");
  // Picking up a leftover WAL is ordinary start-up, so nothing may be logged as a warning.
  EXPECT_EQ(LogLines("WARN") + LogLines("ERROR"), 0);
}

// One way to spoil a store file. `apply` works on the bytes directly, so the store must be closed
// first.
struct Damage {
  const char* name;
  void (*apply)(const fs::path& file);
};

// Other tests use entry 0 when they need a file that is certainly no database, so the garbage case
// has to stay first.
const Damage kDamages[] = {
    {"garbage bytes",
     [](const fs::path& file) {
       // The text stands where SQLite expects its own header string, so the file is not recognised
       // as a database.
       std::string junk = "this is not a preference store\n";
       // Pads to 8192 bytes with a fixed pattern of values from 0 to 250, the same on every run.
       for (int i = 0; junk.size() < 8192; ++i) junk += static_cast<char>((i * 7919) % 251);
       WriteFile(file, junk);
     }},
    {"truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
    {"pages overwritten",
     [](const fs::path& file) {
       // Keeps the header and the first pages, so the file opens but fails its check.
       std::string bytes = ReadFile(file);
       // Overwrites bytes 8192 to 16383, so the file must be at least 16384 bytes long. The 300
       // values of 100 characters in the test store, 30000 bytes in all, see to that.
       std::fill(bytes.begin() + 8192, bytes.begin() + 16384, '\xA5');
       WriteFile(file, bytes);
     }},
};

class KeyValueStoreRecoveryTest : public KeyValueStoreTest {
 protected:
  // The letter depends on the index, so a value under the wrong key is usually noticed:
  // Filler(150) is a hundred times 'u', as 150 % 26 is 20.
  static std::string Filler(int i) { return std::string(100, static_cast<char>('a' + i % 26)); }

  // A store of a few hundred keys (several pages) with a backup, then newer values that only
  // the live file has. Leaves the WAL those newer values were in, as a process killed right
  // after writing them would; returns its bytes.
  std::string MakeStoreWithBackup() {
    auto store = OpenStore();
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), Filler(i));
    store->SetInt("coins_number", 50);
    // Everything up to here, 300 filler keys and coins_number, is in the backup. The two writes
    // below are not, which lets a test tell the backup from the live file.
    EXPECT_TRUE(store->Backup());
    store->SetInt("coins_number", 99);
    store->SetString("after_backup", "newer");
    const fs::path wal = dir_.path() / "prefs.db-wal";
    const fs::path saved = dir_.path() / "saved-wal";
    // Copied while the store is open, because closing it removes the WAL. The copy is put back
    // under the real name afterwards.
    fs::copy_file(wal, saved);
    store.reset();  // checkpoints into prefs.db and removes the WAL
    fs::rename(saved, wal);
    return ReadFile(wal);
  }

  void ExpectBackupContents(const KeyValueStore& store) {
    EXPECT_EQ(store.GetInt("coins_number"), 50);
    EXPECT_FALSE(store.HasKey("after_backup"));
    EXPECT_EQ(store.GetString("key150"), Filler(150));
    // 300 filler keys plus coins_number; a replayed WAL would add after_backup and make it 302.
    EXPECT_EQ(store.Dump().size(), 301u);
  }
};

TEST_F(KeyValueStoreRecoveryTest, DamagedFileIsMovedAsideAndTheBackupRestored) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    StartOver();
    const std::string wal = MakeStoreWithBackup();
    damage.apply(File());
    // Read before the store is opened, since opening moves the file away.
    const std::string damaged = ReadFile(File());

    auto store = OpenStore();
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->Path(), File());
    // The WAL of the damaged file went aside with it instead of being replayed onto the copy.
    ExpectBackupContents(*store);
    EXPECT_EQ(LogLines("WARN"), 1);
    EXPECT_EQ(LogLines("ERROR"), 0);
    EXPECT_NE(LastLogLine().find("restored the backup"), std::string::npos) << LastLogLine();

    const auto aside = FilesNamed("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Compared whole, not printed: the bytes are binary.
    EXPECT_TRUE(ReadFile(aside[0]) == damaged);
    // The WAL is found under the new name of its database plus "-wal", so the pair can still be
    // opened together.
    EXPECT_TRUE(ReadFile(aside[0].string() + "-wal") == wal);

    // A restored store must take new writes, and the next open must keep them instead of restoring
    // the backup again.
    store->SetInt("coins_number", 51);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("coins_number"), 51);
  }
}

TEST_F(KeyValueStoreRecoveryTest, DamagedFileWithoutASoundBackupStartsEmpty) {
  const std::pair<const char*, bool> cases[] = {{"no backup", false}, {"damaged backup", true}};
  for (const auto& [name, damagedBackup] : cases) {
    SCOPED_TRACE(name);
    StartOver();
    MakeStoreWithBackup();
    if (damagedBackup)
      kDamages[0].apply(BackupFile());
    else
      fs::remove(BackupFile());
    kDamages[0].apply(File());

    auto store = OpenStore();
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_TRUE(store->Dump().empty());
    EXPECT_EQ(LogLines("WARN"), 1);
    EXPECT_NE(LastLogLine().find("started an empty store"), std::string::npos) << LastLogLine();
    // The damaged file is kept even when there is nothing to restore.
    EXPECT_EQ(FilesNamed("prefs.db.corrupt-").size(), 1u);

    store->SetString("fresh", "start");
    store.reset();
    EXPECT_EQ(OpenStore()->GetString("fresh"), "start");
  }
}

TEST_F(KeyValueStoreRecoveryTest, LostFileComesBackFromTheBackupAndItsWalIsSetAside) {
  const std::string wal = MakeStoreWithBackup();
  // Only the main file goes; the backup and the WAL stay behind.
  fs::remove(File());

  auto store = OpenStore();
  ExpectBackupContents(*store);
  EXPECT_EQ(LogLines("WARN"), 1);
  EXPECT_NE(LastLogLine().find("restored the backup"), std::string::npos) << LastLogLine();
  // No database was left to move, so the WAL is set aside alone under an orphan name. The suffix
  // is needed here, as FilesNamed skips WAL files without it.
  const auto orphans = FilesNamed("prefs.db.orphan-", "-wal");
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_TRUE(ReadFile(orphans[0]) == wal);
}

TEST_F(KeyValueStoreRecoveryTest, AnEmptyOrTablelessStoreIsRestoredFromTheBackup) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // Part of the warning that says why the file was rejected. The same line must also say what
    // was done about it.
    const char* reason;
  };
  const Case cases[] = {
      {"a 0-byte file", [](const fs::path& f) { WriteFile(f, ""); }, "is empty (0 bytes)"},
      {"a sound SQLite file without the table",
       [](const fs::path& f) {
         // Without the removal, SQLite would open the existing store and its table would still be
         // there.
         fs::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE other (x); INSERT INTO other VALUES (1);", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
       },
       "has no preference table"},
      {"a store whose table lost every row",
       [](const fs::path& f) {
         // The file stays a valid database with its table in place, so only the missing rows give
         // the loss away.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "DELETE FROM prefs;", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       "holds no values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    MakeStoreWithBackup();
    // Two of the damages open the file through SQLite, which would take a WAL lying beside it into
    // account.
    fs::remove(dir_.path() / "prefs.db-wal");  // the newer values are lost with the file
    c.damage(File());

    auto store = OpenStore();
    ExpectBackupContents(*store);
    EXPECT_EQ(LogLines("WARN"), 1);
    EXPECT_NE(LastLogLine().find(c.reason), std::string::npos) << LastLogLine();
    EXPECT_NE(LastLogLine().find("restored the backup prefs.db.bak"), std::string::npos)
        << LastLogLine();
    EXPECT_EQ(FilesNamed("prefs.db.corrupt-").size(), 1u);
  }
}

TEST_F(KeyValueStoreTest, AnEmptyStoreWithoutABackupStartsWithAWarning) {
  WriteFile(File(), "");
  auto store = OpenStore();
  EXPECT_FALSE(store->IsInMemory());
  EXPECT_EQ(LogLines("WARN"), 1);
  EXPECT_NE(LastLogLine().find("is empty (0 bytes)"), std::string::npos) << LastLogLine();
  // The warning does not limit the store: it is backed by a file and accepts writes.
  EXPECT_TRUE(store->SetInt("coins_number", 3));
}

TEST_F(KeyValueStoreRecoveryTest, ABackupIsNeverReplacedByAStoreThatLostItsValues) {
  MakeStoreWithBackup();
  auto store = OpenStore();
  // Three generations: each backup pushes the older ones down.
  for (int coins : {60, 70, 80}) {
    // The first backup holds 50. After 60 the generations are 60, 50; after 70 they are 70, 60,
    // 50; after 80 the 50 drops off the end.
    store->SetInt("coins_number", coins);
    ASSERT_TRUE(store->Backup());
  }
  store->DeleteAll();
  EXPECT_FALSE(store->Backup()) << "an empty store never replaces a backup";
  EXPECT_NE(LastLogLine().find("not backed up"), std::string::npos) << LastLogLine();
  store.reset();

  const std::pair<const char*, int> generations[] = {
      {"prefs.db.bak", 80}, {"prefs.db.bak.1", 70}, {"prefs.db.bak.2", 60}};
  for (const auto& [name, coins] : generations) {
    SCOPED_TRACE(name);
    TempDir copy;
    // Each generation is opened as prefs.db in a directory of its own, so opening it cannot change
    // the files under test.
    fs::copy_file(dir_.path() / name, copy.path() / "prefs.db");
    Log quiet(LogLevel::Debug, false);
    auto backup = KeyValueStore::Open(copy.path(), quiet);
    EXPECT_EQ(backup->GetInt("coins_number"), coins);
    // 300 filler keys, coins_number and after_backup, which was in the live store by the time of
    // these backups.
    EXPECT_EQ(backup->Dump().size(), 302u);
  }
  EXPECT_FALSE(fs::exists(dir_.path() / "prefs.db.bak.3"));

  // The emptied store opens as damaged: the newest backup comes back.
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("coins_number"), 80);
}

TEST_F(KeyValueStoreRecoveryTest, OnlyTheThreeNewestDamagedFilesAreKept) {
  for (int i = 0; i < 5; ++i) {
    // Each round overwrites the empty store the previous one started. The number marks the round,
    // so the files kept can be told apart.
    WriteFile(File(), "not a database " + std::to_string(i) + std::string(5000, '#'));
    OpenStore().reset();
  }
  const auto aside = FilesNamed("prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> kept;
  std::string names;
  for (const auto& f : aside) {
    // 16 characters take in "not a database " and the digit of the round.
    kept.push_back(ReadFile(f).substr(0, 16));
    names += f.filename().string() + " ";
  }
  SCOPED_TRACE(names);
  // The directory lists files in no fixed order, so they are sorted before the comparison.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept,
            (std::vector<std::string>{"not a database 2", "not a database 3", "not a database 4"}));
}

TEST_F(KeyValueStoreTest, AWriteTheDiskRefusesIsKeptInMemoryAndWrittenWhenSpaceReturns) {
  // Declared before the store, so the store is closed before the disk goes away.
  testing_support::SmallDisk disk;
  SCOPED_TRACE("full disk made by " + disk.how());
  Log log(LogLevel::Debug, false);
  auto store = KeyValueStore::Open(disk.path(), log);
  ASSERT_FALSE(store->IsInMemory());
  ASSERT_TRUE(store->SetInt("coins_number", 5));
  store->Save();  // the WAL is empty: the next write must grow a file

  disk.Fill();
  // False means not on disk yet; the value is still held and the reads below return it.
  EXPECT_FALSE(store->SetInt("coins_number", 6));
  EXPECT_FALSE(store->SetString("name", "Bram"));
  EXPECT_FALSE(store->DeleteKey("coins_number"));
  EXPECT_FALSE(store->SetInt("coins_number", 7));
  EXPECT_EQ(store->GetInt("coins_number"), 7) << "reads see what is kept in memory";
  EXPECT_EQ(store->GetString("name"), "Bram");
  EXPECT_EQ(store->Dump().size(), 2u);
  // Four writes were refused but they concern two keys. Pending writes are counted per key, and
  // the last one wins: the delete of coins_number gives way to the 7.
  EXPECT_EQ(store->PendingWrites(), 2u);
  const auto errors = [&] {
    int n = 0;
    for (const auto& l : log.LastLines(100)) n += l.rfind("ERROR ", 0) == 0;
    return n;
  };
  EXPECT_EQ(errors(), 1) << "one error line for the whole outage:\n"
                         << [&] {
                              std::string all;
                              for (const auto& l : log.LastLines(100)) all += l + "\n";
                              return all;
                            }();

  disk.Free();
  // The first write that succeeds also carries the pending ones to disk, so three keys are there
  // after the reopen.
  EXPECT_TRUE(store->SetInt("lives_number", 4));
  EXPECT_EQ(store->PendingWrites(), 0u);
  store.reset();

  Log again(LogLevel::Debug, false);
  auto reopened = KeyValueStore::Open(disk.path(), again);
  EXPECT_EQ(reopened->GetInt("coins_number"), 7);
  EXPECT_EQ(reopened->GetString("name"), "Bram");
  EXPECT_EQ(reopened->GetInt("lives_number"), 4);
}

TEST_F(KeyValueStoreTest, UnusableDataDirectoryFallsBackToMemory) {
  // In the first case the directory cannot be created because its parent is a file; in the second
  // the name prefs.db is already taken by a directory.
  const std::pair<const char*, fs::path> cases[] = {
      {"directory under a file", dir_.path() / "a_file" / "data"},
      {"prefs.db is a directory", dir_.path() / "data"},
  };
  WriteFile(dir_.path() / "a_file", "x");
  fs::create_directories(dir_.path() / "data" / "prefs.db");
  for (const auto& [name, dataDir] : cases) {
    SCOPED_TRACE(name);
    // Only the log is renewed. StartOver would also delete the files set up above.
    log_ = std::make_unique<Log>(LogLevel::Debug, false);
    auto store = KeyValueStore::Open(dataDir, log());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_EQ(LogLines("ERROR"), 1);
    store->SetInt("coins_number", 7);
    EXPECT_EQ(store->GetInt("coins_number"), 7);
    // A store in memory has no file to back up, so Backup reports failure.
    EXPECT_FALSE(store->Backup());
  }
  // The directory in the way must be left where it was and empty, not moved aside like a damaged
  // file.
  EXPECT_TRUE(fs::is_directory(dir_.path() / "data" / "prefs.db"));
  EXPECT_TRUE(fs::is_empty(dir_.path() / "data" / "prefs.db"));
}

}  // namespace
}  // namespace engine
