#pragma once
// A real, tiny file system for tests of a full disk: `inSmallDisk` forks, gives the child a mount
// namespace of its own with a tmpfs of `bytes` mounted on `folder`, and runs `body` there. The mount
// goes with the child, whatever happens to it. The child's exit status comes back: `body`'s
// result, or SmallDiskUnavailable when no namespace could be had (run as a user who may make none).
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace testing_support {

constexpr int SmallDiskUnavailable = 77;

namespace detail {
inline bool writeText(const char* path, const std::string& text) {
    int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// Root may make a mount namespace directly; anyone else through a user namespace of their own.
inline bool ownMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0) return true;
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    writeText("/proc/self/setgroups", "deny");
    return writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}
}  // namespace detail

inline int inSmallDisk(const std::string& folder, size_t bytes, const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        if (!detail::ownMountNamespace() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) != 0)
            ::_exit(SmallDiskUnavailable);
        int status = body();
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Fills the file system holding `folder` with one file, then frees `leave` bytes of it again.
inline bool fillDisk(const std::string& folder, size_t leave) {
    std::string filler = folder + "/filler";
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    static const char block[4096] = {1};
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, block, sizeof block)) > 0;) size += n;
    bool ok = ::ftruncate(fd, size > off_t(leave) ? size - off_t(leave) : 0) == 0;
    ::close(fd);
    return ok;
}

}  // namespace testing_support
