// One settings write as the game makes it: committed at once (Normal), or synced fully
// (Durable, for credits), against a file in a temporary profile folder; and the memory store.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/services/MemorySettingsStore.h"
#include "engine/services/SqliteSettingsStore.h"

namespace {

std::string makeProfileDir() {
    char pattern[] = "/tmp/quillora-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

void removeProfileDir(const std::string& dir) {
    for (const char* suffix : {"/settings.db", "/settings.db-wal", "/settings.db-shm"})
        std::remove((dir + suffix).c_str());
    std::remove(dir.c_str());
}

void fileWrite(benchmark::State& state, qe::Durability durability) {
    std::string dir = makeProfileDir();
    {
        qe::SqliteSettingsStore store(dir + "/settings.db");
        int i = 0;
        for (auto _ : state) {
            bool ok = store.setInt("goldCount", ++i, durability);
            benchmark::DoNotOptimize(ok);
        }
    }
    removeProfileDir(dir);
}

// One settings write to the file, committed at once.
void BM_SettingsWrite(benchmark::State& state) { fileWrite(state, qe::Durability::Normal); }
// One settings write to the file, synced fully.
void BM_SettingsWriteDurable(benchmark::State& state) { fileWrite(state, qe::Durability::Durable); }

// A grant as the purchase poll makes it: the pending slot removed and the coins written in one
// durable transaction.
void BM_SettingsGrantTransaction(benchmark::State& state) {
    std::string dir = makeProfileDir();
    {
        qe::SqliteSettingsStore store(dir + "/settings.db");
        int i = 0;
        for (auto _ : state) {
            store.begin();
            store.remove("bought_item_" + std::to_string(i));
            store.setInt("bought_item_first", i + 1, qe::Durability::Durable);
            store.setInt("goldCount", ++i, qe::Durability::Durable);
            benchmark::DoNotOptimize(store.commit());
        }
    }
    removeProfileDir(dir);
}

// One settings read from the file.
void BM_SettingsRead(benchmark::State& state) {
    std::string dir = makeProfileDir();
    {
        qe::SqliteSettingsStore store(dir + "/settings.db");
        store.setInt("goldCount", 500);
        for (auto _ : state) benchmark::DoNotOptimize(store.getInt("goldCount", 0));
    }
    removeProfileDir(dir);
}

// One settings write to the memory store.
void BM_MemorySettingsWrite(benchmark::State& state) {
    qe::MemorySettingsStore store;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.setInt("goldCount", ++i));
}

} // namespace

BENCHMARK(BM_SettingsWrite);
BENCHMARK(BM_SettingsGrantTransaction);
BENCHMARK(BM_SettingsWriteDurable);
BENCHMARK(BM_SettingsRead);
BENCHMARK(BM_MemorySettingsWrite);
