#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/tasks/Task.h"

namespace Plinthar::Archive {

// Whole-file byte operations on a pool worker; the tasks complete on the
// main thread and fail with the file system's error.
class FileUtils {
public:
    // The bytes of an existing file.
    static engine::Task<std::vector<std::uint8_t>> ToBytesAsync(std::filesystem::path filePath);
    // Creates or truncates the file and writes `bytes` into it.
    static engine::Task<> WriteBytesAsync(std::filesystem::path filePath, std::vector<std::uint8_t> bytes);
};

}  // namespace Plinthar::Archive
