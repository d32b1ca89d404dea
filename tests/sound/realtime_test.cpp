// The real-time rule: bobbinfair_audio runs on a thread of its own, as a device's audio callback
// does, the whole time a whole game plays on the engine thread. On that thread nothing is
// allocated (every allocation of this program is counted, per thread), and under ThreadSanitizer
// (make test-tsan) nothing it touches races with the engine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "tests/sound/game_sound.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BF_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define BF_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef BF_COUNTS_ALLOCATIONS
#define BF_COUNTS_ALLOCATIONS 1
#endif

namespace {

// Allocations made by a thread while it counts them. The sanitizers bring allocators of their own,
// so there the count stays 0 and only the races are checked.
thread_local bool counting = false;
std::atomic<long> counted{0};

}  // namespace

#if BF_COUNTS_ALLOCATIONS
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) {
    if (counting) counted.fetch_add(1);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    if (counting) counted.fetch_add(1);
    return __libc_calloc(count, size);
}
void* realloc(void* memory, size_t size) {
    if (counting) counted.fetch_add(1);
    return __libc_realloc(memory, size);
}
void* memalign(size_t alignment, size_t size) {
    if (counting) counted.fetch_add(1);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    if (counting) counted.fetch_add(1);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    if (counting) counted.fetch_add(1);
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12;   // ENOMEM
}
}
#endif

namespace {

TEST(RealTime, TheAudioThreadPullsAWholeGameWithoutAllocatingOrRacing) {
    sound_testing::GameSound game(false);
    bobbinfair_game* handle = game.session().game();
    std::atomic<bool> done{false};
    std::atomic<long> pulls{0};
    std::atomic<float> loudest{0};
    std::thread audio([&] {
        std::vector<float> buffer(2 * 480);   // 10 ms, as a device's callback asks
        counting = true;
        float most = 0;
        while (!done.load()) {
            bobbinfair_audio(handle, buffer.data(), 480);
            for (float v : buffer) most = std::fmax(most, std::fabs(v));
            pulls.fetch_add(1);
            // Five times a device's pace (10 ms a callback), and never so often that an emulated
            // build (qemu-user) spends the whole game on the pulls.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        counting = false;
        loudest = most;
    });
    std::vector<desktop::Step> steps;
    std::string why;
    ASSERT_TRUE(sound_testing::wholeGameWithTheMusicOff(steps, why)) << why;
    const bool played = game.play(steps, why);
    done = true;
    audio.join();
    ASSERT_TRUE(played) << why;
    EXPECT_GT(pulls.load(), 20);
    EXPECT_GT(loudest.load(), 0.01f) << "the thread heard the game";
    EXPECT_LE(loudest.load(), 1.0f);
    EXPECT_EQ(counted.load(), 0) << "allocations on the audio thread";
}

TEST(RealTime, PausedTheThreadHearsSilenceAndResumedTheSoundGoesOn) {
    sound_testing::GameSound game(false);
    bobbinfair_game* handle = game.session().game();
    std::string why;
    ASSERT_TRUE(game.play({}, why)) << why;
    game.session().frames(15);   // the splash sound is playing
    std::vector<float> buffer(2 * 480);
    auto loudest = [&] {
        bobbinfair_audio(handle, buffer.data(), 480);
        float most = 0;
        for (float v : buffer) most = std::fmax(most, std::fabs(v));
        return most;
    };
    EXPECT_GT(loudest(), 0.01f);
    game.session().background();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(loudest(), 0.0f) << "nothing while paused";
    game.session().foreground();
    EXPECT_GT(loudest(), 0.01f) << "it goes on where it was";
}

}  // namespace
