#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Seeded pseudo-random numbers with a fixed algorithm (SplitMix64), so the
// same seed gives the same sequence on every machine and library version.
//
// Two faces, as the game's code uses them:
//  - the engine's process-wide source: Random::InitState(seed),
//    Random::Range(...), Random::Value(); main thread only, like the engine's;
//  - instances, like the system library's: Random rng(seed); rng.Next(10).
class Random {
public:
    Random();  // seeded from the system's entropy
    explicit Random(int seed);

    int Next();                            // [0, 2147483647)
    int Next(int maxValue);                // [0, maxValue); throws std::out_of_range if negative
    int Next(int minValue, int maxValue);  // [minValue, maxValue); throws if min > max
    double NextDouble();                   // [0, 1)

    static void InitState(int seed);
    // [min, max); max <= min gives min.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends reachable.
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    // The source behind the static calls, for helpers that take a generator.
    static Random& Shared();

    // 64 uniformly random bits.
    std::uint64_t NextBits();
    // Uniform in [0, bound) without modulo bias; bound > 0.
    std::uint64_t NextBelow(std::uint64_t bound);

private:
    std::uint64_t state_;
};

// Fisher-Yates from the end: for n = size down to 2, swap element n-1 with a
// uniformly drawn k in [0, n).
template <typename T>
void Shuffle(std::vector<T>& list, Random& rng) {
    for (std::size_t n = list.size(); n > 1; --n) {
        auto k = static_cast<std::size_t>(rng.NextBelow(n));
        using std::swap;
        swap(list[k], list[n - 1]);
    }
}

}  // namespace engine
