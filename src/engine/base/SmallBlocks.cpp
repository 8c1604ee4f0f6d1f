#include "engine/base/SmallBlocks.h"

#include <new>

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
constexpr std::size_t kBlocksPerChunk = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Constant-initialized, so a thread's lists cost nothing until it allocates. A few words of
// the static thread-local area, read without a call.
thread_local FreeBlock* freeLists[kClasses] __attribute__((tls_model("initial-exec"))) = {};

void push(std::size_t cls, void* block) {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[cls];
    freeLists[cls] = b;
}

}  // namespace

void* allocate(std::size_t bytes) {
    if (!kPooled || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const std::size_t cls = (bytes - 1) / kGrain;
    if (FreeBlock* b = freeLists[cls]) {
        freeLists[cls] = b->next;
        return b;
    }
    const std::size_t size = (cls + 1) * kGrain;
    auto* chunk = static_cast<char*>(::operator new(size * kBlocksPerChunk));
    for (std::size_t i = kBlocksPerChunk - 1; i > 0; --i) push(cls, chunk + i * size);
    return chunk;
}

void release(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (!kPooled || bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    push((bytes - 1) / kGrain, block);
}

}  // namespace qe::small_blocks
