#pragma once

namespace engine {

// What the processors this process runs on offer.
class Cpu {
public:
    // The processors the process may run on (its affinity mask, which a
    // container or taskset narrows), at least 1.
    static int UsableCores();
    // Whether AVX2 can be used here (the processor has it and the system
    // saves its registers).
    static bool HasAvx2();
};

}  // namespace engine
