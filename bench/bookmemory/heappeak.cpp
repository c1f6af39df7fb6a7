/*
 * Replaces the program's malloc, calloc, realloc, free and aligned allocators with wrappers that
 * forward to glibc's own entry points and keep a running total of live heap bytes and the highest
 * total reached. Each block is counted by its malloc_usable_size, allocator rounding included, and
 * the same amount is added when it is made and taken off when it is freed. ResetHeapPeak lowers
 * the peak to the current total, so that HeapPeak minus a HeapNow read just before an operation
 * gives that operation's rise.
 */
#include "heappeak.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

// glibc's own entry points, under the names it keeps for wrappers like these.
extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *__libc_memalign(std::size_t, std::size_t);
void __libc_free(void *);
}

namespace {

std::atomic<std::size_t> gNow{0};
std::atomic<std::size_t> gPeak{0};

void *Counted(void *block)
{
    if (block) {
        const std::size_t now = gNow.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
        std::size_t peak = gPeak.load();
        // Raises the peak only when the new total exceeds it; a failed exchange reloads peak, and
        // the loop retries while another thread has not already stored a higher value.
        while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
        }
    }
    return block;
}

void Uncount(void *block)
{
    if (block)
        gNow.fetch_sub(malloc_usable_size(block));
}

} // namespace

extern "C" {

void *malloc(std::size_t size)
{
    return Counted(__libc_malloc(size));
}

void *calloc(std::size_t count, std::size_t size)
{
    return Counted(__libc_calloc(count, size));
}

void *realloc(void *block, std::size_t size)
{
    Uncount(block);
    void *moved = __libc_realloc(block, size);
    if (!moved && size != 0) {
        // A failed realloc of a nonzero size leaves the old block in place, so its size, taken off
        // above, is counted back.
        Counted(block); // the old block is still there
        return nullptr;
    }
    return Counted(moved);
}

void free(void *block)
{
    Uncount(block);
    __libc_free(block);
}

void *memalign(std::size_t alignment, std::size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **block, std::size_t alignment, std::size_t size)
{
    void *made = Counted(__libc_memalign(alignment, size));
    if (!made)
        return ENOMEM;
    *block = made;
    return 0;
}

} // extern "C"

namespace lw::bench {

std::size_t HeapNow()
{
    return gNow.load();
}

std::size_t HeapPeak()
{
    return gPeak.load();
}

void ResetHeapPeak()
{
    gPeak.store(gNow.load());
}

} // namespace lw::bench
