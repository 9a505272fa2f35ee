/*
 * Copies pixels out of a texture into a new one, at once or through a task that completes a frame
 * later. The whole-texture and asynchronous forms both end in the rectangle copy, so its bounds
 * checks cover them all.
 */
#include "engine/render/Readback.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/tasks/Waits.h"

namespace engine {

namespace {
// Only a switch for callers to consult: RequestAsync works the same whichever way it is set.
std::atomic<bool> asyncReadbackSupported{true};
}  // namespace

bool Readback::SupportsAsyncGPUReadback() { return asyncReadbackSupported.load(); }
void Readback::SetSupportsAsyncGPUReadback(bool supported) { asyncReadbackSupported.store(supported); }

TexturePtr Readback::ReadPixels(const Texture& source, int x, int y, int width, int height, ReadbackFormat format) {
    auto describe = [&] {
        return std::to_string(width) + " x " + std::to_string(height) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
               ") from a " + std::to_string(source.Width()) + " x " + std::to_string(source.Height()) + " texture";
    };
    if (width <= 0 || height <= 0) throw std::invalid_argument("Cannot read back " + describe() + ": the rectangle is empty.");
    // x and y are known not to be negative by the time the subtractions run, so nothing overflows
    // as x + width could. With a source 100 wide and x = 90, a width of 20 is more than the 10
    // left and throws.
    if (x < 0 || y < 0 || width > source.Width() - x || height > source.Height() - y) {
        throw std::invalid_argument("Cannot read back " + describe() + ": the rectangle reaches outside it.");
    }
    auto copy = std::make_shared<Texture>(width, height);
    copy->SetName(source.Name());
    const auto& from = source.Pixels();
    auto& to = copy->MutablePixels();
    for (int row = 0; row < height; ++row) {
        // The source steps by its own width and the copy by the rectangle's. In a source 100 wide,
        // row 1 of a rectangle at (5, 2) starts at 3 * 100 + 5 = 305.
        auto begin = from.begin() + static_cast<std::ptrdiff_t>(y + row) * source.Width() + x;
        std::copy(begin, begin + width, to.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    if (format == ReadbackFormat::RGB24) {
        for (Color32& c : to) c.a = 255;
    }
    return copy;
}

TexturePtr Readback::ReadPixels(const Texture& source, ReadbackFormat format) {
    return ReadPixels(source, 0, 0, source.Width(), source.Height(), format);
}

Task<TexturePtr> Readback::RequestAsync(TexturePtr source, ReadbackFormat format) {
    TexturePtr copy;
    std::exception_ptr error;
    try {
        if (!source) throw std::invalid_argument("Cannot read back a missing texture.");
        copy = ReadPixels(*source, format);
    } catch (...) {
        // The error is carried past the handler because C++ allows no co_await inside a catch
        // block.
        error = std::current_exception();
    }
    // A GPU reports its readback, success or error, only when it is done.
    co_await NextFrame();
    if (error) std::rethrow_exception(error);
    co_return copy;
}

}  // namespace engine
