#pragma once
#include <filesystem>
#include <optional>

namespace Plinthar::Archive {

// The file format of a custom object archive kind. Both operations run on
// worker threads (and a synchronous open reads on the main thread), so they
// must not depend on the calling thread nor wait for the main thread.
template <typename T>
class IObjectArchiveDelegate {
public:
    virtual ~IObjectArchiveDelegate() = default;
    // Writes `data` as the whole content of the file at `filePath`, creating
    // it. The archive hands it a fresh sibling of its file and puts that in
    // place afterwards, so a failed or cut-off write never touches the file.
    virtual void ObjectSerialize(const std::filesystem::path& filePath, const T& data) = 0;
    // Reads the file at `filePath`, which exists. Nothing, or a throw, counts
    // as an unreadable file.
    virtual std::optional<T> DeserializeObject(const std::filesystem::path& filePath) = 0;
};

}  // namespace Plinthar::Archive
