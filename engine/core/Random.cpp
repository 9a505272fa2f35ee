/*
 * Draws pseudo-random numbers by adding a fixed step to a 64-bit state and scrambling the result.
 * NextBits is the one place the state moves on: whole numbers reach it through NextBelow, while
 * the two floating-point forms take its top bits directly. The static calls share one generator
 * held by Shared(), so each draw there shifts what later callers get.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace engine {
namespace {

// Odd, so repeated adding visits all 2^64 states before one comes back.
constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ull;

// Each step can be undone (an xor with a shifted copy, a product with an odd constant), so
// different states never give the same output.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Neighbouring seeds start far apart in the sequence.
std::uint64_t StateFromSeed(int seed) { return Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))); }

std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Random::Random() : state_(EntropySeed()) {}
Random::Random(int seed) : state_(StateFromSeed(seed)) {}

std::uint64_t Random::NextBits() {
    state_ += kGamma;
    return Mix(state_);
}

// The threshold is 2^64 mod bound. For bound 10 it is 6: the values 0 to 5 are drawn again, and
// what remains is an exact multiple of 10. A bound of 0 would divide by zero, so callers handle
// empty ranges first.
std::uint64_t Random::NextBelow(std::uint64_t bound) {
    // Reject the few values at the bottom that would make some results more likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        std::uint64_t bits = NextBits();
        if (bits >= threshold) return bits % bound;
    }
}

int Random::Next() { return static_cast<int>(NextBelow(2147483647u)); }

int Random::Next(int maxValue) {
    if (maxValue < 0) throw std::out_of_range("'maxValue' must be greater than or equal to zero.");
    return maxValue == 0 ? 0 : static_cast<int>(NextBelow(static_cast<std::uint64_t>(maxValue)));
}

// The span is taken in 64 bits because INT_MIN to INT_MAX is 4294967295 wide, too much for an int.
// An empty range returns without a draw and leaves the sequence where it was.
int Random::Next(int minValue, int maxValue) {
    if (minValue > maxValue) throw std::out_of_range("'minValue' cannot be greater than maxValue.");
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    if (span == 0) return minValue;
    return static_cast<int>(minValue + static_cast<std::int64_t>(NextBelow(span)));
}

// The top 53 bits fill a double's precision exactly; the largest result is 1 - 2^-53, so 1 is not
// reached.
double Random::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

Random& Random::Shared() {
    static Random shared;
    return shared;
}

// Assigns over the shared object, so references already taken from Shared() follow the new
// sequence.
void Random::InitState(int seed) { Shared() = Random(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return Shared().Next(minInclusive, maxExclusive);
}

// The ends may come in either order; std::clamp needs the lower one first, hence the two calls.
float Random::Range(float minInclusive, float maxInclusive) {
    float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding in the sum must not step past either end.
    return minInclusive <= maxInclusive ? std::clamp(value, minInclusive, maxInclusive)
                                        : std::clamp(value, maxInclusive, minInclusive);
}

float Random::Value() {
    // 24 bits, the precision of a float, spread over [0, 1] with 1 included.
    return static_cast<float>(static_cast<double>(Shared().NextBits() >> 40) / 16777215.0);
}

}  // namespace engine
