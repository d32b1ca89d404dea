/*
 * Counts the cores open to this process and starts helper threads.
 */
#include "engine/core/threads.h"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

unsigned usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
#endif
    // The hardware count may be 0 when unknown, hence the floor of one.
    return std::max(1u, std::thread::hardware_concurrency());
}

void startThreads(std::vector<std::thread>& threads, unsigned count, const std::function<void()>& body) {
    for (unsigned i = 0; i < count; ++i) {
        try {
            threads.emplace_back(body);
        } catch (const std::system_error&) {
            // Threads already started stay in the vector for the caller to join.
            return;
        }
    }
}

}  // namespace engine
