#include "engine/core/DataFolder.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Reason(int err) { return std::error_code(err, std::generic_category()).message(); }

void MakeFolder(const fs::path& folder, const std::string& shown) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    if (fs::exists(folder, ec)) {
        throw FileError("cannot create " + shown + ": something that is not a folder is in its place", folder);
    }
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        throw FileError("cannot create " + shown + ": " + (ec ? ec.message() : std::string("it did not appear")), folder);
    }
}

// A test file through the same atomic write the saves use, so a folder that
// lets a listing through but refuses new files fails here.
void ProveWritable(const fs::path& folder, const std::string& shown) {
    std::error_code ec;
    const fs::path probe = folder / ".write-test";
    try {
        File::WriteAtomic(probe, std::string_view("quillmarsh"));
    } catch (const std::exception& e) {
        throw FileError("cannot write in " + shown + ": " + e.what(), folder);
    }
    fs::remove(probe, ec);
}

}  // namespace

DataFolder DataFolder::Prepare(const fs::path& folder, std::span<const fs::path> written) {
    const std::string shown = "the data folder '" + folder.string() + "'";
    MakeFolder(folder, shown);
    // The lock comes before anything else is written: a second game must
    // leave the first one's files as they are.
    const fs::path lockPath = folder / ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw FileError("cannot write in " + shown + ": cannot open its lock file: " + Reason(errno), folder);
    DataFolder held(fd);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) throw DataFolderInUse(shown + " is in use by another game", folder);
        throw FileError("cannot lock " + shown + ": " + Reason(errno), folder);
    }
    ProveWritable(folder, shown);
    for (const fs::path& sub : written) {
        const fs::path inside = sub.is_absolute() ? sub : folder / sub;
        const std::string where = "the folder '" + inside.string() + "'";
        MakeFolder(inside, where);
        ProveWritable(inside, where);
    }
    return held;
}

DataFolder::DataFolder(DataFolder&& other) noexcept : lockFd_(std::exchange(other.lockFd_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
    if (this != &other) {
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = std::exchange(other.lockFd_, -1);
    }
    return *this;
}

// Closing the file drops the lock.
DataFolder::~DataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace engine
