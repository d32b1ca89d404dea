// What a host hands the library that it must not take as it stands: surfaces and strides that
// overflow, folders the store cannot keep to, and the process's own signal handlers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bobbinfair.h"
#include "tests/platform/embedding_fixture.h"
#include "tests/support/address_limit.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BF_SANITIZED 1
#endif

TEST(EmbeddingLimits, SurfacesPastTheLargestSideAreRefused) {
    const struct {
        int width, height;
    } sizes[] = {{2147483647, 2}, {100000, 100000}, {16385, 100}, {0, 100}, {-5, 100}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const std::string said =
            embedding::stderrOf([&] { EXPECT_EQ(embedding::makeGame(size.width, size.height, nullptr), nullptr); });
        EXPECT_EQ(embedding::lines(said), 1u) << said;
    }
    bobbinfair_game* game = embedding::makeGame(64, 96, nullptr);
    ASSERT_NE(game, nullptr);
    bobbinfair_start(game);
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const std::string said = embedding::stderrOf([&] { bobbinfair_surface_changed(game, size.width, size.height); });
        EXPECT_EQ(embedding::lines(said), 1u) << said;
        size_t stride = 0;
        EXPECT_NE(bobbinfair_pixels(game, &stride), nullptr);
        EXPECT_EQ(stride, 64u * 4) << "the last size stays";
    }
    bobbinfair_destroy(game);
}

TEST(EmbeddingLimits, AStrideWhoseRowsWrapIsRefused) {
    bobbinfair_game* game = embedding::makeGame(64, 96, nullptr);
    ASSERT_NE(game, nullptr);
    bobbinfair_start(game);
    std::vector<uint8_t> pixels(4 * 64 * 96);
    for (size_t stride : {SIZE_MAX, SIZE_MAX / 95, size_t(100)}) {
        SCOPED_TRACE(stride);
        const std::string said = embedding::stderrOf([&] {
            EXPECT_EQ(bobbinfair_frame(game, 0, pixels.data(), stride) & BOBBINFAIR_FRAME_DRAWN, 0);
            bobbinfair_draw(game, pixels.data(), stride);
        });
        EXPECT_EQ(embedding::lines(said), 2u) << said;
    }
    bobbinfair_destroy(game);
}

// In a child whose address space is too small for the largest surface, the library's own buffer
// is null with a line, and the game goes on.
TEST(EmbeddingLimits, NoMemoryForTheOwnBufferIsNullAndALine) {
#ifdef BF_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit leaves";
#else
    const pid_t child = fork();
    if (child == 0) {
        bobbinfair_game* game = embedding::makeGame(64, 96, nullptr);
        // less than a 16384 x 16384 frame (1 GB); 6: the limit does not hold here
        if (!game) _exit(2);
        if (!support::limitAddressSpace(768ull << 20)) _exit(6);
        bobbinfair_surface_changed(game, 16384, 16384);
        size_t stride = 1;
        const std::string said = embedding::stderrOf([&] {
            if (bobbinfair_pixels(game, &stride) != nullptr) _exit(3);
        });
        if (embedding::lines(said) != 1 || stride != 0) _exit(4);
        bobbinfair_surface_changed(game, 64, 96);
        _exit(bobbinfair_pixels(game, &stride) && (bobbinfair_frame(game, 0, nullptr, 0) & BOBBINFAIR_FRAME_RUNNING) ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 6) GTEST_SKIP() << "the address-space limit is not applied here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no limit, 3: a buffer, 4: not one line, 5: no game after it";
#endif
}

TEST(EmbeddingLimits, AFolderTheStoreCannotKeepToIsOneLine) {
    const struct {
        const char* folder;
        const char* says;
    } folders[] = {{nullptr, "in memory"}, {"", "in memory"}, {"data/store", "relative"}};
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.folder ? folder.folder : "(null)");
        bobbinfair_game* game = nullptr;
        const std::string said = embedding::stderrOf([&] { game = embedding::makeGame(64, 96, folder.folder); });
        ASSERT_NE(game, nullptr) << "the game goes on, its store in memory";
        EXPECT_EQ(embedding::lines(said), 1u) << said;
        EXPECT_NE(said.find(folder.says), std::string::npos) << said;
        bobbinfair_destroy(game);
    }
}

// The library runs in a host's process: a host's handler for SIGXFSZ stays; only the default
// disposition (death without a word) is turned into an ignored signal.
TEST(EmbeddingLimits, TheHostsFileSizeSignalHandlerStays) {
    struct sigaction saved {};
    sigaction(SIGXFSZ, nullptr, &saved);
    struct sigaction handler {};
    handler.sa_handler = [](int) {};
    sigaction(SIGXFSZ, &handler, nullptr);
    bobbinfair_game* game = embedding::makeGame(64, 96, nullptr);
    bobbinfair_destroy(game);
    struct sigaction now {};
    sigaction(SIGXFSZ, nullptr, &now);
    EXPECT_EQ(now.sa_handler, handler.sa_handler) << "the host's handler was replaced";

    signal(SIGXFSZ, SIG_DFL);
    game = embedding::makeGame(64, 96, nullptr);
    bobbinfair_destroy(game);
    sigaction(SIGXFSZ, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN) << "the default, which ends the process, is ignored";
    sigaction(SIGXFSZ, &saved, nullptr);
}
