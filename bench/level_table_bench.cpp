// The built-in level table: how long decoding the compact bytes takes, and what the table
// costs in the library (its size with the table in it, and the table's own bytes).

#include "board/LevelBoardData.h"
#include "board/LevelCodec.h"

#include <benchmark/benchmark.h>

#include "BenchLibrary.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Decoding the whole built-in level table from its compact bytes.
void BM_DecodeLevelTable(benchmark::State& state) {
    const auto bytes = embeddedLevelData();
    for (auto _ : state) {
        auto* table = static_cast<LevelBoardData*>(std::calloc(LevelBoardTable::kRecords, sizeof(LevelBoardData)));
        std::string error;
        const bool ok = levels::decodeLevelRecords(bytes, table, LevelBoardTable::kRecords, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(table[839].remainCount);
        std::free(table);
        if (!ok) state.SkipWithError(error.c_str());
    }
    state.counters["library_bytes"] = bench::gameLibraryBytes();
    state.counters["level_data_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeLevelTable)->Unit(benchmark::kMillisecond);

// A reader's first look at a record after the table is decoded.
void BM_ReadLevelRecord(benchmark::State& state) {
    int record = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(levelBoardTable[record].pandaCount);
        record = (record + 97) % LevelBoardTable::kLevels;
    }
}
BENCHMARK(BM_ReadLevelRecord);

}  // namespace
