#pragma once

namespace Pryglass::Box {

// A window of the immediate-mode box that also works once a frame.
class IFrameHandler {
public:
    virtual ~IFrameHandler() = default;
    virtual void DoFrame() = 0;
};

}  // namespace Pryglass::Box
