// Level records: the compact level table's reader, the whole table at once and record by
// record from its index.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FuzzQuiet.h"
#include "board/LevelCodec.h"

namespace {
constexpr int kTable = 8;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    auto table = std::make_unique<LevelBoardData[]>(kTable);
    levels::decodeLevelRecords(bytes, table.get(), kTable, error);
    std::vector<std::uint32_t> offsets(kTable);
    if (levels::indexLevelRecords(bytes, offsets, error))
        for (std::uint32_t offset : offsets)
            if (offset != 0) {
                auto record = std::make_unique<LevelBoardData>();
                levels::decodeLevelRecordAt(bytes, offset, *record);
            }
    return 0;
}
