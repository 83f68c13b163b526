#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's own entry points, which every allocation ends in.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;

// Writes the caller's stack to stderr; backtrace_symbols_fd does not allocate, and the guard keeps an
// allocation made while unwinding from tracing itself.
void noteAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    static const char kHead[] = "-- allocation:\n";
    [[maybe_unused]] const ssize_t written = write(2, kHead, sizeof kHead - 1);
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}
}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    noteAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    noteAllocation();
    return __libc_calloc(count, size);
}

// A realloc that may move counts as an allocation; one that frees does not.
void* realloc(void* p, std::size_t size) {
    if (size) noteAllocation();
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    noteAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

namespace bench {

long heapAllocations() { return allocations.load(); }

void traceAllocations(bool on) {
    if (on) {
        void* frame;
        backtrace(&frame, 1);  // its first call loads the unwinder, which allocates
    }
    tracing = on;
}

}  // namespace bench
