#include "internal/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace e2d {

void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto drain = [&] {
        for (std::size_t k; (k = next++) < count;) work(k);
    };
    const std::size_t threads =
        std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(drain);
    drain();
    for (std::thread& worker : workers) worker.join();
}

void forEachInParallelInOrder(std::size_t count, const std::function<void(std::size_t)>& work,
                              const std::function<void(std::size_t)>& then) {
    const std::size_t threads =
        std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    if (threads < 2) {
        for (std::size_t k = 0; k < count; ++k) {
            work(k);
            then(k);
        }
        return;
    }
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::condition_variable finished;
    std::vector<char> done(count, 0);
    auto drain = [&] {
        for (std::size_t k; (k = next++) < count;) {
            work(k);
            {
                std::lock_guard<std::mutex> guard(lock);
                done[k] = 1;
            }
            finished.notify_one();
        }
    };
    // The calling thread only waits: taking an item itself, it would hand on the first one late.
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(drain);
    for (std::size_t k = 0; k < count; ++k) {
        {
            std::unique_lock<std::mutex> guard(lock);
            finished.wait(guard, [&] { return done[k] != 0; });
        }
        then(k);
    }
    for (std::thread& worker : workers) worker.join();
}

}  // namespace e2d
