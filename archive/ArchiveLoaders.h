#pragma once
#include <any>
#include <memory>
#include <string>

#include "archive/IArchive.h"
#include "engine/tasks/ThreadPool.h"

namespace Plinthar::Archive {

// What the registry caches for an opened archive.
class ILoader {
public:
    virtual ~ILoader() = default;
    virtual std::string FilePath() const = 0;
};

// An archive whose loading has been applied.
class ICompletedLoader : public ILoader {
public:
    virtual std::shared_ptr<IArchive> Value() = 0;
};

// An archive whose file is being read on a worker.
class IAsyncLoader : public ILoader {
public:
    // The read on the pool: its task resumes awaiting requests on the main
    // thread, its Wait serves a synchronous request that meets it.
    virtual const engine::PoolJob<std::any>& LoadingTask() const = 0;
    // Applies the read (once), then the archive. Main thread, after the read.
    virtual std::shared_ptr<IArchive> Value() = 0;
    virtual std::shared_ptr<ICompletedLoader> WhenCompleted() = 0;
};

class CompletedLoader : public ICompletedLoader {
public:
    explicit CompletedLoader(std::shared_ptr<IArchive> value) : _value(std::move(value)) {}
    std::string FilePath() const override { return _value->FilePath(); }
    std::shared_ptr<IArchive> Value() override { return _value; }

protected:
    std::shared_ptr<IArchive> _value;
};

// Loads the archive at once, on the calling thread.
class SyncLoader : public CompletedLoader {
public:
    explicit SyncLoader(std::shared_ptr<IArchive> value);
};

// Starts reading the archive on the pool; archives that load nothing are
// ready at once.
class AsyncLoader : public IAsyncLoader {
public:
    explicit AsyncLoader(std::shared_ptr<IArchive> value);

    std::string FilePath() const override { return _value->FilePath(); }
    const engine::PoolJob<std::any>& LoadingTask() const override { return _loadingTask; }
    std::shared_ptr<IArchive> Value() override;
    std::shared_ptr<ICompletedLoader> WhenCompleted() override;

private:
    engine::PoolJob<std::any> StartLoad();
    // Applies the read the first time only; a failed read throws here, once.
    void TriggerPost();

    std::shared_ptr<IArchive> _value;
    engine::PoolJob<std::any> _loadingTask;
    bool _postResult = false;
};

}  // namespace Plinthar::Archive
