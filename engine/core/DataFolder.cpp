#include "engine/core/DataFolder.h"

#include <system_error>

#include "engine/core/File.h"

namespace engine {

namespace fs = std::filesystem;

void DataFolder::Prepare(const fs::path& folder) {
    const std::string shown = "the data folder '" + folder.string() + "'";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        throw FileError("cannot create " + shown + ": " +
                            (ec ? ec.message() : std::string("something that is not a folder is in its place")),
                        folder);
    }
    // A test file through the same atomic write the saves use, so a folder
    // that lets a listing through but refuses new files fails here.
    const fs::path probe = folder / ".write-test";
    try {
        File::WriteAtomic(probe, std::string_view("quillmarsh"));
    } catch (const std::exception& e) {
        throw FileError("cannot write in " + shown + ": " + e.what(), folder);
    }
    fs::remove(probe, ec);
}

}  // namespace engine
