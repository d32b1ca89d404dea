#pragma once
// The engine's one source of chance. Everything the game draws at random (a voice among several,
// a particle's direction) comes from here, so two runs given the same seed and the same input
// play the same way. The sequence is our own (no library distribution), so a seed means the same
// on every compiler and machine.
#include <cstdint>
#include <string_view>

namespace engine {

class Random {
public:
    Random();                            // a seed drawn from the machine
    explicit Random(uint64_t value) { seed(value); }
    void seed(uint64_t value);           // restarts the sequence
    uint64_t seedValue() const { return seed_; }

    uint64_t next();
    int below(int count);                // 0 up to count - 1; 0 when count < 2
    // A seed of its own for a named stream (an emitter's particles), taken from the run's seed
    // without drawing from the shared sequence, so adding such a stream changes nothing else.
    uint64_t derive(std::string_view name) const;

private:
    uint64_t seed_ = 0, state_ = 0;
};

// A seed the machine draws, for a run that was given none.
uint64_t freshSeed();

}  // namespace engine
