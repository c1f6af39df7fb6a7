#pragma once
// Bytes placed right in front of an inaccessible memory page: reading one byte past them
// stops the test with a fault instead of passing unnoticed.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace lw::test {

class GuardedBytes
{
public:
    GuardedBytes(const void *bytes, size_t size)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t room = (size + page - 1) / page * page;
        mLength = room + page;
        void *base = mmap(nullptr, mLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                          -1, 0);
        if (base == MAP_FAILED)
            throw std::runtime_error("mmap failed");
        mBase = static_cast<uint8_t *>(base);
        if (mprotect(mBase + room, page, PROT_NONE) != 0)
            throw std::runtime_error("mprotect failed");
        mData = mBase + room - size;
        std::memcpy(mData, bytes, size);
    }
    GuardedBytes(const GuardedBytes &) = delete;
    GuardedBytes &operator=(const GuardedBytes &) = delete;
    ~GuardedBytes() { munmap(mBase, mLength); }

    const uint8_t *data() const { return mData; }

private:
    uint8_t *mBase = nullptr;
    uint8_t *mData = nullptr;
    size_t mLength = 0;
};

} // namespace lw::test
