/*
 * Applies an archive's two loading halves in order: LoadingOnBackground reads, then PostLoading
 * takes the result. SyncLoader runs both in its constructor, while AsyncLoader queues the read and
 * leaves PostLoading to the first Value or WhenCompleted call.
 */
#include "archive/ArchiveLoaders.h"

#include "archive/ILoadable.h"

namespace Plinthar::Archive {

SyncLoader::SyncLoader(std::shared_ptr<IArchive> value) : CompletedLoader(std::move(value)) {
    if (auto* loadable = dynamic_cast<ILoadable*>(_value.get())) loadable->PostLoading(loadable->LoadingOnBackground());
}

// StartLoad reads _value, so _value must stay declared before _loadingTask.
AsyncLoader::AsyncLoader(std::shared_ptr<IArchive> value) : _value(std::move(value)), _loadingTask(StartLoad()) {}

engine::PoolJob<std::any> AsyncLoader::StartLoad() {
    if (!dynamic_cast<ILoadable*>(_value.get())) return engine::PoolJob<std::any>::FromResult(std::any{});
    // The job keeps the archive alive while it reads.
    auto archive = _value;
    return engine::ThreadPool::Instance().Run(
        [archive] { return dynamic_cast<ILoadable&>(*archive).LoadingOnBackground(); });
}

void AsyncLoader::TriggerPost() {
    if (_postResult) return;
    // Set before Wait, so PostLoading is attempted at most once even when the read throws.
    _postResult = true;
    if (auto* loadable = dynamic_cast<ILoadable*>(_value.get())) loadable->PostLoading(_loadingTask.Wait());
}

std::shared_ptr<IArchive> AsyncLoader::Value() {
    TriggerPost();
    return _value;
}

std::shared_ptr<ICompletedLoader> AsyncLoader::WhenCompleted() {
    TriggerPost();
    return std::make_shared<CompletedLoader>(_value);
}

}  // namespace Plinthar::Archive
