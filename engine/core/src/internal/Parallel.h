#pragma once

#include <cstddef>
#include <functional>

namespace e2d {

/// Calls work(0) to work(count - 1) spread over up to one thread a core, the calling thread one of
/// them, and returns once all have returned. Without a second core (a browser) all run here, in order.
void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace e2d
