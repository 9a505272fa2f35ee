#pragma once
#include "engine/render/Texture.h"
#include "engine/tasks/Task.h"

namespace engine {

enum class ReadbackFormat {
    RGBA32,  // the pixels as they are
    RGB24,   // colour only: alpha reads as opaque
};

// Copies of a texture's pixels, as a render target is read back to the CPU.
class Readback {
public:
    // Copies the `width` x `height` rectangle at (x, y), y down from the
    // top. Throws std::invalid_argument when the rectangle is empty or
    // reaches outside the source.
    static TexturePtr ReadPixels(const Texture& source, int x, int y, int width, int height,
                                 ReadbackFormat format = ReadbackFormat::RGBA32);
    static TexturePtr ReadPixels(const Texture& source, ReadbackFormat format = ReadbackFormat::RGBA32);

    // Takes the pixels as they are now, as a GPU queues the copy at this
    // point of the frame, and completes with them in the next frame's
    // update. A null or empty source fails the task then, with
    // std::invalid_argument.
    static Task<TexturePtr> RequestAsync(TexturePtr source, ReadbackFormat format = ReadbackFormat::RGBA32);

    // Whether this device reads render targets back asynchronously; callers
    // fall back to ReadPixels when not. On by default; tests switch it off to
    // run the synchronous road.
    static bool SupportsAsyncGPUReadback();
    static void SetSupportsAsyncGPUReadback(bool supported);
};

}  // namespace engine
