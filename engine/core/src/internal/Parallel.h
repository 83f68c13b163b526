#pragma once

#include <cstddef>
#include <functional>

namespace e2d {

/// Calls work(0) to work(count - 1) spread over up to one thread a core, the calling thread one of
/// them, and returns once all have returned. Without a second core (a browser) all run here, in order.
void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

/// Calls work(0) to work(count - 1) on up to one worker thread a core, and then(k) on the calling
/// thread, in order, as soon as work(k) and every one before it have returned; returns after the
/// last. One item, or no second core, runs work and then on the calling thread, in turn.
void forEachInParallelInOrder(std::size_t count, const std::function<void(std::size_t)>& work,
                              const std::function<void(std::size_t)>& then);

}  // namespace e2d
