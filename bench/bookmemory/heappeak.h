#pragma once
// The bytes the heap holds and the most it held, counted by wrapping the C allocator of this
// program (every allocation of Qt and of the standard library goes through it).

#include <cstddef>

namespace lw::bench {

std::size_t HeapNow();
std::size_t HeapPeak();
// From now on the peak is counted afresh.
void ResetHeapPeak();

} // namespace lw::bench
