#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/SmallBlocks.h"

namespace {

using namespace qe::small_blocks;

struct Block {
    unsigned char* at;
    std::size_t bytes;
};

// Run on a fresh thread, whose lists start empty: blocks of every size never overlap, a freed
// block comes back (the last freed first) only for a size of its own class, and sizes past
// the largest class are plain allocations.
TEST(SmallBlocks, BlocksNeverOverlapAndComeBackForTheirOwnSize) {
    std::thread([] {
        const std::size_t sizes[] = {1, 16, 17, 48, 100, 255, 256, 257, 4000};
        std::vector<Block> live;
        for (int round = 0; round < 400; ++round)
            for (std::size_t bytes : sizes) {
                auto* at = static_cast<unsigned char*>(allocatePooled(bytes));
                std::memset(at, static_cast<int>(live.size() & 0xFF), bytes);
                live.push_back({at, bytes});
            }
        std::vector<Block> byAddress = live;
        std::sort(byAddress.begin(), byAddress.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
        for (std::size_t i = 1; i < byAddress.size(); ++i)
            ASSERT_LE(byAddress[i - 1].at + byAddress[i - 1].bytes, byAddress[i].at);
        for (std::size_t i = 0; i < live.size(); ++i)
            for (std::size_t k = 0; k < live[i].bytes; ++k) ASSERT_EQ(live[i].at[k], i & 0xFF);

        // Two 48-byte blocks and a 100-byte one go back; 33 to 48 bytes take the two, the last
        // freed first, and the 100-byte block waits for its own size.
        const Block first = live[3], second = live[3 + std::size(sizes)], other = live[4];
        releasePooled(first.at, 48);
        releasePooled(other.at, 100);
        releasePooled(second.at, 40);
        EXPECT_EQ(allocatePooled(33), second.at);
        EXPECT_EQ(allocatePooled(48), first.at);
        EXPECT_NE(allocatePooled(48), other.at);
        EXPECT_EQ(allocatePooled(97), other.at);
        for (const Block& b : live)
            if (b.at != first.at && b.at != second.at && b.at != other.at) releasePooled(b.at, b.bytes);
    }).join();
}

}  // namespace
