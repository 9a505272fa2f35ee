#include "engine/core/File.h"

#include <array>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

FileError::FileError(const std::string& message, fs::path path)
    : std::runtime_error(message), path_(std::move(path)) {}

namespace {

[[noreturn]] void Throw(const std::string& what, const fs::path& path, int err) {
    throw FileError(what + " '" + path.string() + "': " + std::error_code(err, std::generic_category()).message(),
                    path);
}

// Closes on every road out; Release hands the descriptor back for a checked close.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::mutex& HookMutex() {
    static std::mutex m;
    return m;
}
File::FaultHook& Hook() {
    static File::FaultHook hook;
    return hook;
}

void RunHook(WriteStage stage, const fs::path& target) {
    File::FaultHook hook;
    {
        std::lock_guard lock(HookMutex());
        hook = Hook();
    }
    if (hook) hook(stage, target);
}

// Two writers of one path share its temporary file, so they take turns; writers
// of other paths mostly fall on other stripes and do not wait on each other.
std::mutex& StripeFor(const fs::path& path) {
    static std::array<std::mutex, 16> stripes;
    std::error_code ec;
    auto key = fs::absolute(path, ec).lexically_normal();
    return stripes[std::hash<std::string>{}(ec ? path.string() : key.string()) % stripes.size()];
}

void WriteFully(int fd, const std::uint8_t* data, std::size_t size, const fs::path& path) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw("Cannot write", path, errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const fs::path& temp) {
    try {
        WriteFully(fd, data, size, temp);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

void SyncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) Throw("Cannot open folder", folder, errno);
    // Some file systems cannot sync a folder (EINVAL); the rename stands there anyway.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL) Throw("Cannot flush folder", folder, errno);
}

[[noreturn]] void ThrowTooLarge(const fs::path& path, std::size_t maxBytes) {
    throw FileError("'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes", path);
}

// The whole file in a string or a byte vector; past `maxBytes` it throws.
template <typename Bytes>
Bytes ReadWhole(const fs::path& path, std::size_t maxBytes = SIZE_MAX) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) Throw("Cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) Throw("Cannot read", path, errno);
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) ThrowTooLarge(path, maxBytes);
    Bytes out;
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    typename Bytes::value_type buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw("Cannot read", path, errno);
        }
        if (n == 0) break;
        // A file that grows while it is read, or a device, is bounded too.
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) ThrowTooLarge(path, maxBytes);
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> File::ReadAllBytes(const fs::path& path) { return ReadWhole<std::vector<std::uint8_t>>(path); }

std::string File::ReadAllText(const fs::path& path) { return ReadWhole<std::string>(path); }

std::vector<std::uint8_t> File::ReadAllBytes(const fs::path& path, std::size_t maxBytes) {
    return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes);
}

std::string File::ReadAllText(const fs::path& path, std::size_t maxBytes) { return ReadWhole<std::string>(path, maxBytes); }

void File::WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> content) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.Get() < 0) Throw("Cannot create", path, errno);
    WriteFully(fd.Get(), content.data(), content.size(), path);
    if (::close(fd.Release()) != 0) Throw("Cannot close", path, errno);
}

void File::WriteAllText(const fs::path& path, std::string_view content) {
    WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

fs::path File::TempPathFor(const fs::path& path) {
    // Hidden and with an ending of its own, so that folder listings by
    // extension never take it for a real file.
    // (Appended piece by piece: GCC 12 at -O3 warns falsely about "." + name.)
    std::string name = ".";
    name += path.filename().string();
    name += ".writing";
    return path.parent_path() / name;
}

void File::WriteAtomic(const fs::path& path, std::string_view content) {
    WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

namespace {

// The part every atomic write shares: `temp` holds the new content and is
// open as `fd`; flush it, put it in the target's place, flush the folder.
void Publish(Descriptor& fd, const fs::path& temp, const fs::path& path, const fs::path& folder) {
    RunHook(WriteStage::TempWritten, path);
    if (::fsync(fd.Get()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Throw("Cannot flush", temp, err);
    }
    if (::close(fd.Release()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Throw("Cannot close", temp, err);
    }
    RunHook(WriteStage::TempSynced, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Throw("Cannot replace", path, err);
    }
    RunHook(WriteStage::Renamed, path);
    SyncFolder(folder);
}

fs::path FolderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

}  // namespace

void File::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> content) {
    if (path.filename().empty()) Throw("Cannot write", path, EISDIR);
    const fs::path temp = TempPathFor(path);
    std::lock_guard lock(StripeFor(path));

    // O_TRUNC: a temporary file left by an interrupted write is simply reused.
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.Get() < 0) Throw("Cannot create temporary file", temp, errno);
    WriteAll(fd.Get(), content.data(), content.size(), temp);
    Publish(fd, temp, path, FolderOf(path));
}

void File::WriteAtomic(const fs::path& path, const TempWriter& writeTemp) {
    if (path.filename().empty()) Throw("Cannot write", path, EISDIR);
    const fs::path temp = TempPathFor(path);
    std::lock_guard lock(StripeFor(path));

    try {
        writeTemp(temp);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    Descriptor fd(::open(temp.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) Throw("Cannot open temporary file", temp, errno);
    Publish(fd, temp, path, FolderOf(path));
}

void File::SetFaultHook(FaultHook hook) {
    std::lock_guard lock(HookMutex());
    Hook() = std::move(hook);
}

}  // namespace engine
