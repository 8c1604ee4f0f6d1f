#include "engine/base/SmallBlocks.h"

#include <mutex>
#include <new>
#include <vector>

namespace qe::small_blocks {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 256;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Per thread: the free blocks of each size, the last freed first reused (it is the likeliest
// to be in the cache), and the chunk that new blocks are cut from in the order they are asked
// for, so objects made together lie together. Constant-initialized: nothing to set up, read
// without a call.
struct ThreadBlocks {
    FreeBlock* free[kClasses];
    char* next;
    std::size_t left;
};
thread_local ThreadBlocks blocks __attribute__((tls_model("initial-exec"))) = {};

// Every chunk ever cut, kept for the life of the process: the blocks of a thread that has
// ended stay reserved memory, not a leak.
char* newChunk() {
    static std::mutex mutex;
    static auto* chunks = new std::vector<char*>();
    auto* chunk = static_cast<char*>(::operator new(kChunkBytes));
    std::lock_guard lock(mutex);
    chunks->push_back(chunk);
    return chunk;
}

}  // namespace

void* allocate(std::size_t bytes) {
    if (!kPooled) return ::operator new(bytes);
    return allocatePooled(bytes);
}

void release(void* block, std::size_t bytes) noexcept {
    if (!kPooled) {
        ::operator delete(block);
        return;
    }
    releasePooled(block, bytes);
}

void* allocatePooled(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const std::size_t cls = (bytes - 1) / kGrain;
    ThreadBlocks& t = blocks;
    if (FreeBlock* b = t.free[cls]) {
        t.free[cls] = b->next;
        return b;
    }
    const std::size_t size = (cls + 1) * kGrain;
    if (t.left < size) {
        // What is left of the old chunk (under 256 bytes) stays unused.
        t.next = newChunk();
        t.left = kChunkBytes;
    }
    void* b = t.next;
    t.next += size;
    t.left -= size;
    return b;
}

void releasePooled(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = (bytes - 1) / kGrain;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = blocks.free[cls];
    blocks.free[cls] = b;
}

}  // namespace qe::small_blocks
