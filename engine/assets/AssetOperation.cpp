/*
 * Takes one load to a single outcome and settles who still wants it. Complete and Cancel both turn
 * away a load that is done or running, so an outcome is never replaced. Release on a finished load
 * clears the result and references at once; otherwise the released flag makes the ending call go
 * to Abandon instead of Notify.
 */
#include "engine/assets/AssetOperation.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Cancellation.h"

namespace engine::detail {

void AssetOperationBase::Complete() {
    if (done_ || running_) return;
    running_ = true;
    try {
        Run();
        status_ = LoadStatus::Succeeded;
    } catch (...) {
        error_ = std::current_exception();
        status_ = LoadStatus::Failed;
        // A list load that failed part-way gives back what it had taken.
        ClearResult();
        DropReferences();
        Debug::LogError("Failed to load \"" + key_ + "\": " + Debug::DescribeException(error_));
    }
    running_ = false;
    done_ = true;
    if (released_) {
        ClearResult();
        DropReferences();
        Abandon();
        return;
    }
    Notify();
}

void AssetOperationBase::Cancel() {
    if (done_ || running_) return;
    error_ = std::make_exception_ptr(OperationCanceledException());
    status_ = LoadStatus::Failed;
    done_ = true;
    if (released_) {
        Abandon();
        return;
    }
    Notify();
}

void AssetOperationBase::Release() {
    if (released_) return;
    released_ = true;
    ClearCallbacks();
    if (done_) {
        ClearResult();
        DropReferences();
    }
}

void AssetOperationBase::DropReferences() {
    // Moved out first, so the member list is already empty while the catalogue is being called.
    auto references = std::move(references_);
    references_.clear();
    for (auto& r : references) AssetCatalog::Instance().Unreference(r);
}

}  // namespace engine::detail
