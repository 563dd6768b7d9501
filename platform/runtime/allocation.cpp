// The program's `new` and `delete`: malloc and free, except that exhausted memory ends the process
// with "out of memory", and that large blocks ask for huge pages.
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/runtime/console.h"

namespace {

constexpr std::size_t hugePageSize = 2 << 20;

void* allocate(std::size_t size, std::size_t alignment) {
    void* block = nullptr;
    if (posix_memalign(&block, alignment, size) != 0) {
        endAtOnce("out of memory\n");
    }
    // Large texts and trees are written once, so much of their cost is faulting the memory in.
    if (void* start = block; std::align(hugePageSize, hugePageSize, start, size) != nullptr) {
        madvise(start, size, MADV_HUGEPAGE);
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size, alignof(std::max_align_t));
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, std::max(static_cast<std::size_t>(alignment), sizeof(void*)));
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}

void operator delete(void* block, std::align_val_t /*alignment*/) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    std::free(block);
}
