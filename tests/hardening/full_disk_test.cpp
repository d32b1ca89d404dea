// The whole game on a data folder whose disk fills up during play: a real 2 MB tmpfs filled to
// the last byte, and a file-size limit on the process (SIGXFSZ ignored, as at every start-up).
// The game plays on with what it wrote held in memory; every failure is said once per key and
// reason; the trace tells which writes were saved; once the disk has room again the store saves
// what it holds, and the file ends with the last value of every key.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ndk_helper.h"
#include "tests/hardening/game_fixture.h"
#include "tests/hardening/store_checks.h"
#include "tests/support/program_command.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A disk that can be filled and given room again.
class Disk {
public:
    virtual ~Disk() = default;
    virtual std::string prepare(const std::string& dir) = 0;   // "" when ready, else why not
    virtual void fill(const std::string& dir) = 0;
    virtual void free(const std::string& dir) = 0;
};

class SmallTmpfs : public Disk {
public:
    ~SmallTmpfs() override {
        if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
    }
    std::string prepare(const std::string& dir) override {
        fs::create_directories(dir);
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m") != 0) return std::strerror(errno);
        mounted_ = dir;
        return "";
    }
    void fill(const std::string& dir) override {
        std::FILE* filler = std::fopen((dir + "/filler").c_str(), "wb");
        const std::string block(4096, 'x');
        while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        if (filler) std::fclose(filler);
    }
    void free(const std::string& dir) override { std::remove((dir + "/filler").c_str()); }

private:
    std::string mounted_;
};

class FileSizeLimit : public Disk {
public:
    ~FileSizeLimit() override { ::setrlimit(RLIMIT_FSIZE, &before_); }
    std::string prepare(const std::string&) override {
        return ::getrlimit(RLIMIT_FSIZE, &before_) == 0 ? "" : std::strerror(errno);
    }
    // No file of the store may grow past its size now.
    void fill(const std::string& dir) override {
        rlim_t largest = 0;
        for (const char* file : {"/store.sqlite", "/store.sqlite-wal"}) {
            std::error_code missing;
            const uintmax_t size = fs::file_size(dir + file, missing);
            if (!missing) largest = std::max(largest, rlim_t(size));
        }
        rlimit limited = before_;
        limited.rlim_cur = largest;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    void free(const std::string&) override { ::setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

struct Case {
    const char* what;
    std::function<std::unique_ptr<Disk>()> disk;
};

const Case Cases[] = {
    {"a 2 MB tmpfs that fills", [] { return std::make_unique<SmallTmpfs>(); }},
    {"a file-size limit", [] { return std::make_unique<FileSizeLimit>(); }},
};

bool storeOrPhoto(const std::string& line) {
    return line.rfind("store: ", 0) == 0 || line.find("GalleryImageName.png") != std::string::npos;
}

TEST(FullDisk, TheGamePlaysOnAndTheStoreSavesEverythingOnceThereIsRoom) {
    const std::string walkthrough = hardening::longestWalkthrough();
    ASSERT_FALSE(walkthrough.empty());
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        const std::string data = folder.file("data");
        std::unique_ptr<Disk> disk = c.disk();
        if (std::string why = disk->prepare(data); !why.empty()) {
            std::printf("[ skipped  ] %s: %s\n", c.what, why.c_str());
            continue;
        }
        std::map<std::string, engine::Event> written;
        size_t heldWrites = 0, writes = 0;
        {
            hardening::Game game(hardening::quietOptions(data));
            game.launch();
            // The launch's writes are in the file before the disk fills; the walkthrough's meet a full
            // disk. A launch write that took longer than a write waits (a loaded machine) is saved
            // later with a notice of its own, which is not the one this test looks for.
            ASSERT_TRUE(game.context.store.waitUntilSaved(10));
            const size_t noticesBefore = game.driver.events.count("store-saved");
            disk->fill(data);
            const size_t before = game.driver.events.count("store");
            const hardening::Walk walk = hardening::playWalkthrough(
                game, walkthrough, [&](const std::string& text) { deliverHostMessage(game.context, text); }, storeOrPhoto);
            EXPECT_TRUE(walk.finished) << walk.file << ":" << walk.line << ": " << walk.why;

            std::vector<std::string> storeErrors;
            for (const std::string& line : game.errors())
                if (line.rfind("store: ", 0) == 0) storeErrors.push_back(line);
            EXPECT_FALSE(storeErrors.empty()) << "the full disk is reported";
            for (const std::string& line : hardening::strayOrRepeated(storeErrors)) ADD_FAILURE() << line;
            heldWrites = hardening::storeWrites(game.driver.events, false);
            writes = game.driver.events.count("store") - before;
            EXPECT_GT(heldWrites, 0u) << "the trace shows the writes that were not saved";

            disk->free(data);
            EXPECT_TRUE(game.context.store.waitUntilSaved(10)) << "once there is room, what is held is saved";
            EXPECT_EQ(game.driver.events.count("store-saved") - noticesBefore, 1u);
            written = hardening::lastWrites(game.driver.events);
        }
        for (const std::string& line : hardening::missingFrom(data + "/store.sqlite", written)) ADD_FAILURE() << line;
        std::printf("[ figures  ] %s: %zu writes on the full disk, %zu held in memory, %zu keys all saved after\n",
                    c.what, writes, heldWrites, written.size());
    }
}

// `ulimit -f 200` on the runner: the store's file cannot grow past 200 KB. The write that would
// pass it must fail and say so on the store's own error path, not end the process by a signal.
TEST(FullDisk, AFileSizeLimitGivesTheStoresErrorLineNotASignal) {
    testing_support::TempFolder folder;
    const std::string script = std::string(BF_WALKTHROUGH_DIR) + "/whole_game.txt";
    const std::string data = folder.file("data");
    testing_support::ProgramCommand command(BF_DESKTOP_RUNNER, {"--headless", "--script", script, "--data-dir", data});
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{200 * 1024, 200 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::dup2(err[1], 2);
        ::close(err[0]);
        ::execv(command.path(), command.argv());
        ::_exit(127);
    }
    ::close(err[1]);
    std::string stderrText;
    char chunk[4096];
    for (ssize_t n; (n = ::read(err[0], chunk, sizeof chunk)) > 0;) stderrText.append(chunk, size_t(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_NE(stderrText.find("store: could not save \""), std::string::npos) << stderrText;
}

}  // namespace
