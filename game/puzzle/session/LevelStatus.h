#pragma once

// Where one level is in its life: loading, playing, finishing, settled.
enum class LevelStatus {
    None = 0,
    Init = 1,
    Run = 2,
    Finish = 3,
    Settle = 4,
};
