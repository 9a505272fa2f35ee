#pragma once
#include <filesystem>
#include <span>

#include "engine/core/File.h"

namespace engine {

// Another game runs on the same data folder.
class DataFolderInUse : public FileError {
public:
    using FileError::FileError;
};

// The persistent-data folder as the game needs it before anything runs,
// held by one game at a time for as long as the object lives.
class DataFolder {
public:
    // Creates `folder` when missing and takes its lock (an advisory lock on
    // its ".lock" file, which the system drops when the process ends, however
    // it ends); then proves that a file can be written in it and in each of
    // `written`, the folders below it the game writes in, made when missing.
    // Throws DataFolderInUse when another process holds the lock, else
    // FileError saying what stands in the way: a file in a folder's place, no
    // permission, no space.
    [[nodiscard]] static DataFolder Prepare(const std::filesystem::path& folder, std::span<const std::filesystem::path> written = {});

    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

private:
    explicit DataFolder(int lockFd) : lockFd_(lockFd) {}
    int lockFd_ = -1;
};

}  // namespace engine
