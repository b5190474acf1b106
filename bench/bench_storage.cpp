// Cost of the preference store on a real file (WAL, synchronous=NORMAL). Budget: one set, which
// is a committed transaction, in at most 100 us.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/storage/key_value_store.hpp"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temp dir holding `keys` level-score keys, removed afterwards.
class ScratchStore {
 public:
  explicit ScratchStore(int keys) : log_(engine::LogLevel::Error, false) {
    std::string pattern = (fs::temp_directory_path() / "bramblix_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    store_ = engine::KeyValueStore::Open(dir_, log_);
    for (int i = 0; i < keys; ++i) {
      keys_.push_back("level_score_" + std::to_string(i / 20 + 1) + "_" + std::to_string(i % 20));
      store_->SetInt(keys_.back(), i);
    }
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  engine::KeyValueStore& store() { return *store_; }
  const std::string& key(std::size_t i) const { return keys_[i % keys_.size()]; }
  const fs::path& dir() const { return dir_; }
  engine::Log& log() { return log_; }
  void Close() { store_.reset(); }

 private:
  fs::path dir_;
  engine::Log log_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::vector<std::string> keys_;
};

constexpr int kKeys = 120;  // about the game's key count after a few worlds

void BM_SetInt(benchmark::State& state) {
  ScratchStore scratch(kKeys);
  std::size_t i = 0;
  for (auto _ : state) {
    scratch.store().SetInt(scratch.key(i), static_cast<int>(i));
    ++i;
  }
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
  ScratchStore scratch(kKeys);
  // A packed local date, the game's commonest text value. It changes every time: SQLite skips
  // writing a cell whose bytes are unchanged, which would measure no write at all.
  char value[24] = "-8584943612345678901";
  std::size_t i = 0;
  for (auto _ : state) {
    const auto end = std::to_chars(value + 12, value + sizeof value, 10000000 + i % 9000000).ptr;
    scratch.store().SetString(scratch.key(i), std::string_view(value, end - value));
    ++i;
  }
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
  ScratchStore scratch(kKeys);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scratch.store().GetInt(scratch.key(i), -1));
    ++i;
  }
}
BENCHMARK(BM_GetInt);

void BM_HasKey(benchmark::State& state) {
  ScratchStore scratch(kKeys);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scratch.store().HasKey(scratch.key(i)));
    ++i;
  }
}
BENCHMARK(BM_HasKey);

// Start-up cost: open an existing store, with its integrity check.
void BM_Open(benchmark::State& state) {
  ScratchStore scratch(kKeys);
  scratch.Close();
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::KeyValueStore::Open(scratch.dir(), scratch.log()));
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

// Paid at each app pause: checkpoint, check, copy, rename, with their syncs.
void BM_Backup(benchmark::State& state) {
  ScratchStore scratch(kKeys);
  for (auto _ : state) benchmark::DoNotOptimize(scratch.store().Backup());
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
