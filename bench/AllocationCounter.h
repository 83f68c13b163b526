#pragma once
// Counts heap allocations made through operator new, so a benchmark can report them per frame.
// Linking AllocationCounter.cpp replaces the program's global operator new and delete.

namespace bench {

/// Allocations made since the program started.
long heapAllocations();

}  // namespace bench
