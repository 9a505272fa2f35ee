#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// None while a load runs (and for a handle that holds no load), then its outcome.
enum class LoadStatus { None, Succeeded, Failed };

namespace detail {

// One reference that a load holds on a shared asset of the catalogue. The
// generation tells references taken before a catalogue reset from newer ones.
struct AssetReference {
    std::string path;
    std::type_index type;
    std::uint64_t generation;
};

// The state of one load, shared by its handles and by the frame poll that
// completes it. Main thread only.
class AssetOperationBase : public std::enable_shared_from_this<AssetOperationBase> {
public:
    explicit AssetOperationBase(std::string key) : key_(std::move(key)) {}
    virtual ~AssetOperationBase() = default;
    AssetOperationBase(const AssetOperationBase&) = delete;
    AssetOperationBase& operator=(const AssetOperationBase&) = delete;

    const std::string& Key() const { return key_; }
    LoadStatus Status() const { return status_; }
    bool IsDone() const { return done_; }
    bool IsReleased() const { return released_; }
    std::exception_ptr Error() const { return error_; }

    // Runs the load now unless it has run already; the frame poll and
    // WaitForCompletion both end here, whichever comes first.
    void Complete();
    // Ends a load that has not run as failed with OperationCanceledException,
    // without running it (the run is ending).
    void Cancel();
    // Gives up the load. A completed load drops its references at once; a
    // running one drops them when it completes, and tells nobody.
    void Release();
    // The catalogue records here each asset the load takes while it runs.
    void AddReference(AssetReference reference) { references_.push_back(std::move(reference)); }

protected:
    virtual void Run() = 0;  // fills the result or throws
    virtual void ClearResult() = 0;
    virtual void ClearCallbacks() = 0;
    virtual void Notify() = 0;   // callbacks and task of a load nobody released
    virtual void Abandon() = 0;  // task of a load released while it ran

private:
    void DropReferences();

    std::string key_;
    LoadStatus status_ = LoadStatus::None;
    bool done_ = false;
    bool running_ = false;
    bool released_ = false;
    std::exception_ptr error_;
    std::vector<AssetReference> references_;
};

}  // namespace detail
}  // namespace engine
