#pragma once
// Counts heap allocations through malloc itself, so a benchmark can report them per frame, those of C
// libraries (libpng, the C library's own) included. Linking AllocationCounter.cpp puts the program's
// malloc, calloc, realloc and the aligned forms in front of the C library's.

namespace bench {

/// Allocations made since the program started, on every thread.
long heapAllocations();

/// While on, every allocation also writes its stack to stderr (for `addr2line`), to find where one
/// comes from.
void traceAllocations(bool on);

}  // namespace bench
