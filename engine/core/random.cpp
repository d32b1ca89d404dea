#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {

// SplitMix64: one multiply-xorshift step per draw; every seed, 0 included, gives a full sequence.
uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

constexpr uint64_t Step = 0x9e3779b97f4a7c15ull;

}  // namespace

uint64_t freshSeed() {
    std::random_device device;
    const uint64_t clock = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Seeds stay below 2^32 so that they read back the same from any JSON reader.
    return (mix(clock) ^ device()) & 0xffffffffull;
}

Random::Random() { seed(freshSeed()); }

void Random::seed(uint64_t value) {
    seed_ = value;
    state_ = value;
}

uint64_t Random::next() {
    state_ += Step;
    return mix(state_);
}

int Random::below(int count) {
    if (count < 2) return 0;
    // The top 32 bits scaled to the range: no modulo bias worth the name for small counts.
    return static_cast<int>(((next() >> 32) * static_cast<uint64_t>(count)) >> 32);
}

uint64_t Random::derive(std::string_view name) const {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return mix(seed_ ^ mix(h));
}

}  // namespace engine
