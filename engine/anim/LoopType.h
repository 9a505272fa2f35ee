#pragma once

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,      // from the start again
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop goes on from where the last ended (value tweens;
                  // sequences and paths restart)
};

}  // namespace engine
