#pragma once
#include <string>

namespace Plinthar::Archive {

// An archive opened through Archives: one named store on the device. Archives
// are held by std::shared_ptr (the registry's cache, their holders and their
// running saves), so disposing one frees nothing still in use.
class IArchive {
public:
    virtual ~IArchive() = default;
    // The archive's main file.
    virtual std::string FilePath() const = 0;
    // The name the archive was made with (its file name, for most kinds).
    virtual std::string ArchiveName() const = 0;
    // Drops the archive from the registry; the next request makes a new one.
    virtual void Dispose() = 0;
};

}  // namespace Plinthar::Archive
