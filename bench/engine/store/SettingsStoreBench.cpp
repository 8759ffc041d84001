// Reads and durable writes per second of the settings store on a file in the temp folder
// (set TMPDIR to measure another disk). Each write is a committed, fully synced transaction, so
// writes are timed by the wall clock: most of their cost is waiting for the disk.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 1000;  // about the number of keys a player's progress holds

class StoreFile {
  public:
    StoreFile() : dir_(fs::temp_directory_path() / fmt::format("ef_store_bench_{}", getpid())) {
        fs::remove_all(dir_);
        auto opened = ef::SettingsStore::Open(dir_ / "settings.db");
        if (opened) store_ = opened.take();
        for (int i = 0; store_ && i < kKeys; ++i) {
            keys_.push_back(fmt::format("Key{}", i));
            store_->SetInt(keys_.back(), i);
            store_->SetString(fmt::format("Text{}", i), fmt::format("skin name {}", i));
        }
    }
    ~StoreFile() {
        store_.reset();
        fs::remove_all(dir_);
    }
    ef::SettingsStore* Store() { return store_.get(); }
    const std::string& Key(size_t i) const { return keys_[i % keys_.size()]; }

  private:
    fs::path dir_;
    std::unique_ptr<ef::SettingsStore> store_;
    std::vector<std::string> keys_;
};

void BM_GetInt(benchmark::State& state) {
    StoreFile file;
    if (!file.Store()) return state.SkipWithError("cannot open the store");
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(file.Store()->GetInt(file.Key(i++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    StoreFile file;
    if (!file.Store()) return state.SkipWithError("cannot open the store");
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k) keys.push_back(fmt::format("Text{}", k));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(file.Store()->GetString(keys[i++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString);

void BM_GetMissing(benchmark::State& state) {
    StoreFile file;
    if (!file.Store()) return state.SkipWithError("cannot open the store");
    for (auto _ : state) benchmark::DoNotOptimize(file.Store()->GetInt("NeverWritten", -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetMissing);

void BM_SetIntDurable(benchmark::State& state) {
    StoreFile file;
    if (!file.Store()) return state.SkipWithError("cannot open the store");
    int i = 0;
    for (auto _ : state) {
        file.Store()->SetInt(file.Key(static_cast<size_t>(i)), i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetStringDurable(benchmark::State& state) {
    StoreFile file;
    if (!file.Store()) return state.SkipWithError("cannot open the store");
    // The value changes on every write: SQLite skips rewriting a row whose bytes are unchanged,
    // which would measure no disk work at all.
    std::string value(static_cast<size_t>(state.range(0)), 'v');
    uint32_t i = 0;
    for (auto _ : state) {
        std::memcpy(value.data(), &i, std::min(sizeof i, value.size()));
        file.Store()->SetString(file.Key(i), value);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetStringDurable)->Arg(16)->Arg(4096)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
