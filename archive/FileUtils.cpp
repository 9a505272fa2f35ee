/*
 * Runs whole-file reads and writes as thread-pool jobs and hands back each job's task. The path
 * and bytes are moved into the job, so it owns them after the caller's own variables are gone.
 */
#include "archive/FileUtils.h"

#include "engine/core/File.h"
#include "engine/tasks/ThreadPool.h"

namespace Plinthar::Archive {

engine::Task<std::vector<std::uint8_t>> FileUtils::ToBytesAsync(std::filesystem::path filePath) {
    return engine::ThreadPool::Instance()
        .Run([filePath = std::move(filePath)] { return engine::File::ReadAllBytes(filePath); })
        .GetTask();
}

engine::Task<> FileUtils::WriteBytesAsync(std::filesystem::path filePath, std::vector<std::uint8_t> bytes) {
    return engine::ThreadPool::Instance()
        .Run([filePath = std::move(filePath), bytes = std::move(bytes)] { engine::File::WriteAllBytes(filePath, bytes); })
        .GetTask();
}

}  // namespace Plinthar::Archive
