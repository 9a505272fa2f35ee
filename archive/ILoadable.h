#pragma once
#include <any>

namespace Plinthar::Archive {

// An archive that reads its file when opened. Only the registry's loaders
// call these: the first half on any thread (it touches only the archive's own
// files), the second on the main thread.
class ILoadable {
public:
    virtual ~ILoadable() = default;
    // What was read; empty when nothing could be.
    virtual std::any LoadingOnBackground() = 0;
    virtual void PostLoading(std::any result) = 0;
};

}  // namespace Plinthar::Archive
