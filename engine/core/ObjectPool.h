#pragma once
#include <algorithm>
#include <concepts>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// A stack of reusable items, as the engine's generic pool: Get hands out a
// pooled item or a new one, Release takes it back. T is a cheap handle (a
// pointer, a weak handle, a unique_ptr); the callbacks see the item in place.
// Not thread-safe: a pool belongs to one thread, as the objects it holds.
template <std::equality_comparable T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    // `collectionCheck`: Release refuses an item that is already in the pool.
    // `defaultCapacity`: room reserved up front. `maxSize`: the most items kept;
    // an item released into a full pool is destroyed instead.
    explicit ObjectPool(std::function<T()> createFunc, Action actionOnGet = {}, Action actionOnRelease = {},
                        Action actionOnDestroy = {}, bool collectionCheck = true, int defaultCapacity = 10,
                        int maxSize = 10000)
        : create_(std::move(createFunc)),
          onGet_(std::move(actionOnGet)),
          onRelease_(std::move(actionOnRelease)),
          onDestroy_(std::move(actionOnDestroy)),
          collectionCheck_(collectionCheck),
          maxSize_(maxSize) {
        if (!create_) throw std::invalid_argument("ObjectPool needs a create function");
        if (maxSize <= 0) throw std::invalid_argument("Max Size must be greater than 0");
        pooled_.reserve(static_cast<std::size_t>(std::clamp(defaultCapacity, 0, maxSize)));
    }

    // Destroys the pooled items, as Clear does; the active ones are their holders'.
    ~ObjectPool() { Clear(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T Get() {
        T item = [&] {
            if (pooled_.empty()) {
                T made = create_();
                ++countAll_;
                return made;
            }
            T top = std::move(pooled_.back());
            pooled_.pop_back();
            return top;
        }();
        if (onGet_) onGet_(item);
        return item;
    }

    void Release(T item) {
        if (collectionCheck_ && std::find(pooled_.begin(), pooled_.end(), item) != pooled_.end()) {
            throw std::invalid_argument("Trying to release an object that has already been released to the pool.");
        }
        if (onRelease_) onRelease_(item);
        if (CountInactive() < maxSize_) {
            pooled_.push_back(std::move(item));
        } else {
            --countAll_;
            if (onDestroy_) onDestroy_(item);
        }
    }

    // Destroys every pooled item. Items still out stay counted, so releasing
    // them later keeps the counts right.
    void Clear() {
        auto items = std::move(pooled_);
        pooled_.clear();
        countAll_ -= static_cast<int>(items.size());
        if (onDestroy_) {
            for (auto& item : items) onDestroy_(item);
        }
    }

    int CountAll() const { return countAll_; }
    int CountActive() const { return countAll_ - CountInactive(); }
    int CountInactive() const { return static_cast<int>(pooled_.size()); }

private:
    std::function<T()> create_;
    Action onGet_, onRelease_, onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<T> pooled_;
};

}  // namespace engine
