#pragma once
#include <filesystem>

namespace engine {

// The persistent-data folder as the game needs it before anything runs.
class DataFolder {
public:
    // Creates `folder` when missing and proves that a file can be written in
    // it. Throws FileError saying what stands in the way: a file in its
    // place, no permission, no space.
    static void Prepare(const std::filesystem::path& folder);
};

}  // namespace engine
