#include "board/LevelBoardData.h"
#include "board/LevelCodec.h"
#include "engine/base/Log.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

// The committed level data, assembled into the library at build time.
extern "C" const std::uint8_t quillora_level_data[];
extern "C" const std::uint8_t quillora_level_data_end[];

const LevelBoardTable levelBoardTable{};

namespace {

const LevelBoardData zeroRecord{};

LevelBoardData* decodedTable() {
    static LevelBoardData* table = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        // calloc hands back untouched zero pages, so the 840 unused test slots cost no memory.
        table = static_cast<LevelBoardData*>(
            std::calloc(LevelBoardTable::kRecords, sizeof(LevelBoardData)));
        if (table == nullptr) return;
        std::string error;
        if (!levels::decodeLevelRecords(embeddedLevelData(), table, LevelBoardTable::kRecords,
                                        error)) {
            qe::log("level table: " + error + "; the levels are empty");
            std::memset(static_cast<void*>(table), 0,
                        sizeof(LevelBoardData) * LevelBoardTable::kRecords);
        }
    });
    return table;
}

}  // namespace

std::span<const std::uint8_t> embeddedLevelData() {
    return {quillora_level_data, static_cast<std::size_t>(quillora_level_data_end - quillora_level_data)};
}

const LevelBoardData& LevelBoardTable::operator[](int index) const {
    LevelBoardData* table = decodedTable();
    if (table == nullptr || index < 0 || index >= kRecords) return zeroRecord;
    return table[index];
}
