#pragma once
// Holds this process's address space to a limit, for a forked child that must run out of memory.
// An emulator (qemu-user runs the ARM builds) takes setrlimit(RLIMIT_AS) without applying it, so
// the limit is proved by a mapping it should refuse: false when it cannot be set or does not hold.
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

namespace support {

inline bool limitAddressSpace(uint64_t bytes) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return false;
    void* probe = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) return true;
    ::munmap(probe, bytes);
    return false;
}

// Whether a limit holds here at all, asked of a child so this process keeps its address space.
inline bool addressLimitHolds() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(limitAddressSpace(uint64_t(2) << 30) ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace support
