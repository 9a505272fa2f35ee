#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetOperation.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Task.h"

namespace engine {

template <typename R>
class AssetHandle;

namespace detail {

template <typename R>
class AssetOperation final : public AssetOperationBase {
public:
    using Work = std::function<R(AssetOperationBase&)>;
    using Callback = std::function<void(const AssetHandle<R>&)>;

    AssetOperation(std::string key, Work work) : AssetOperationBase(std::move(key)), work_(std::move(work)) {}

    const R& Result() const { return result_; }

    void AddCallback(Callback callback) {
        if (!callback) return;
        if (IsDone()) {
            callback(Handle());
        } else {
            callbacks_.push_back(std::move(callback));
        }
    }

    Task<R> GetTask() {
        if (!source_) {
            source_ = std::make_shared<TaskCompletionSource<R>>();
            if (IsDone()) Settle(result_);
        }
        return source_->GetTask();
    }

protected:
    void Run() override {
        auto work = std::move(work_);
        work_ = nullptr;  // its captures go with the run
        result_ = work(*this);
    }
    void ClearResult() override { result_ = R{}; }
    void ClearCallbacks() override { callbacks_.clear(); }

    void Notify() override {
        // A callback may release the handle; the task still gets what was loaded.
        R outcome = result_;
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        auto handle = Handle();
        for (auto& callback : callbacks) {
            if (IsReleased()) break;
            try {
                callback(handle);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        if (source_) Settle(std::move(outcome));
    }

    void Abandon() override {
        if (source_) source_->TrySetCanceled();
    }

private:
    AssetHandle<R> Handle() { return AssetHandle<R>(std::static_pointer_cast<AssetOperation>(shared_from_this())); }

    void Settle(R outcome) {
        if (Status() == LoadStatus::Succeeded) {
            source_->TrySetResult(std::move(outcome));
        } else {
            source_->TrySetException(Error());
        }
    }

    Work work_;
    R result_{};
    std::vector<Callback> callbacks_;
    std::shared_ptr<TaskCompletionSource<R>> source_;
};

}  // namespace detail

// A view of one load. Copies share the load, so Release on any copy releases
// it for all of them. R is the result: std::shared_ptr<T> for one asset, a
// vector of them for a label load, a vector of AssetLocation for a lookup.
template <typename R>
class AssetHandle {
public:
    using Callback = std::function<void(const AssetHandle&)>;

    AssetHandle() = default;

    // False for a default handle and once the handle was released.
    bool IsValid() const { return op_ && !op_->IsReleased(); }
    LoadStatus Status() const { return IsValid() ? op_->Status() : LoadStatus::None; }
    bool IsDone() const { return !IsValid() || op_->IsDone(); }

    // The loaded result; empty while the load runs and after it failed.
    const R& Result() const { return Op().Result(); }
    // Why the load failed; null otherwise.
    std::exception_ptr OperationException() const { return IsValid() ? op_->Error() : nullptr; }
    // What was asked for: an address, a primary key or labels.
    const std::string& Key() const { return Op().Key(); }

    // Calls `callback` when the load completes, or at once if it has; never
    // once the handle was released.
    void OnCompleted(Callback callback) const { Op().AddCallback(std::move(callback)); }

    // Completes with the result or the load's exception. A handle released
    // while its load runs cancels the task when the load completes.
    Task<R> GetTask() const { return Op().GetTask(); }

    // Finishes the load now, inside this call, and gives its result.
    const R& WaitForCompletion() const {
        auto& op = Op();
        op.Complete();
        return op.Result();
    }

    // Gives the load's assets back to the catalogue; see AssetCatalog. A
    // second release of the same load only warns.
    void Release() const {
        if (!op_) {
            Debug::LogWarning("Release of an asset handle that holds no load.");
        } else if (op_->IsReleased()) {
            Debug::LogWarning("Release of the asset handle of \"" + op_->Key() + "\", which was already released.");
        } else {
            op_->Release();
        }
    }

private:
    template <typename>
    friend class detail::AssetOperation;
    friend class AssetCatalog;

    explicit AssetHandle(std::shared_ptr<detail::AssetOperation<R>> op) : op_(std::move(op)) {}

    detail::AssetOperation<R>& Op() const {
        if (!IsValid()) throw std::logic_error("Attempting to use an invalid asset handle.");
        return *op_;
    }

    std::shared_ptr<detail::AssetOperation<R>> op_;
};

}  // namespace engine
