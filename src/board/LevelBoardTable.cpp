#include "board/LevelBoardData.h"
#include "board/LevelCodec.h"
#include "engine/base/Log.h"

#include <atomic>
#include <mutex>
#include <string>

// The committed level data, assembled into the library at build time.
extern "C" const std::uint8_t quillora_level_data[];
extern "C" const std::uint8_t quillora_level_data_end[];

const LevelBoardTable levelBoardTable{};

namespace {

const LevelBoardData zeroRecord{};

// The whole encoding is checked once, at the first look at any record; a record's cells are
// decoded when that record is first read, so a level costs only its own 28 KB.
struct LazyTable {
    std::once_flag indexed;
    std::uint32_t offsets[LevelBoardTable::kRecords];  // 0: the record is empty
    std::atomic<const LevelBoardData*> records[LevelBoardTable::kRecords];
    std::mutex decoding;
};

LazyTable& lazyTable() {
    static constinit LazyTable table{};
    std::call_once(table.indexed, [] {
        std::string error;
        if (!levels::indexLevelRecords(embeddedLevelData(), table.offsets, error))
            qe::log("level table: " + error + "; the levels are empty");
    });
    return table;
}

}  // namespace

std::span<const std::uint8_t> embeddedLevelData() {
    return {quillora_level_data, static_cast<std::size_t>(quillora_level_data_end - quillora_level_data)};
}

const LevelBoardData& LevelBoardTable::operator[](int index) const {
    if (index < 0 || index >= kRecords) return zeroRecord;
    LazyTable& table = lazyTable();
    if (table.offsets[index] == 0) return zeroRecord;
    if (const LevelBoardData* r = table.records[index].load(std::memory_order_acquire)) return *r;
    std::lock_guard lock(table.decoding);
    if (const LevelBoardData* r = table.records[index].load(std::memory_order_relaxed)) return *r;
    // Kept for the life of the process, as the references handed out are.
    auto* r = new LevelBoardData{};
    if (!levels::decodeLevelRecordAt(embeddedLevelData(), table.offsets[index], *r)) {
        // The index pass checked every record, so this cannot fail on the built-in bytes.
        delete r;
        return zeroRecord;
    }
    table.records[index].store(r, std::memory_order_release);
    return *r;
}
