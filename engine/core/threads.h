#pragma once
// Helper threads: how many cores there are for them, and starting them when the system may have
// fewer threads to give than asked for.
#include <functional>
#include <thread>
#include <vector>

namespace engine {

// The cores this process may run on, at least one: a process pinned to some (taskset, a phone's
// scheduler groups) may use only those, and more threads than that only queue.
unsigned usableCores();

// Starts up to `count` threads running `body`, appended to `threads`; when the system has no more
// threads to give, fewer, and the work is shared among those there are.
void startThreads(std::vector<std::thread>& threads, unsigned count, const std::function<void()>& body);

}  // namespace engine
