#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A file operation that failed; the message names the path and the OS error.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, std::filesystem::path path);
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The steps of an atomic write, in order, at which a test may stop it.
enum class WriteStage {
    TempWritten,  // the new content is in the temporary file, not yet on disk
    TempSynced,   // the temporary file is on disk, the target still old
    Renamed,      // the target has the new content; its folder not yet synced
};

// Whole-file reads and atomic writes. Safe from any thread.
class File {
public:
    static std::string ReadAllText(const std::filesystem::path& path);
    static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);
    // The same for a file from outside: one longer than `maxBytes` throws
    // FileError instead of being read into memory whole.
    static std::string ReadAllText(const std::filesystem::path& path, std::size_t maxBytes);
    static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path, std::size_t maxBytes);

    // Creates or truncates `path` and writes `content` in place: for a file
    // that nobody reads before it is complete (WriteAtomic's own writers).
    static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> content);
    static void WriteAllText(const std::filesystem::path& path, std::string_view content);

    // Replaces `path` so that a reader, or the next run after a crash, sees
    // either the old content or the new, never a mix: the bytes go to a
    // temporary file in the same folder, which is flushed to disk and renamed
    // over the target, and then the folder is flushed. The folder must exist.
    static void WriteAtomic(const std::filesystem::path& path, std::string_view content);
    static void WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> content);
    // The same, for a writer that makes the file itself: `writeTemp` creates
    // and fills the temporary file it is given, closing it before it returns.
    // When it throws, the temporary file goes and the target stays as it was.
    using TempWriter = std::function<void(const std::filesystem::path& temp)>;
    static void WriteAtomic(const std::filesystem::path& path, const TempWriter& writeTemp);

    // The temporary file a write of `path` uses. A crash can leave it behind;
    // the next write of the same path replaces it.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);

    // Tests only: called at each stage of every atomic write. A hook that
    // throws stops the write there as a crash would, leaving its files as
    // they are; an empty hook removes it.
    using FaultHook = std::function<void(WriteStage, const std::filesystem::path& target)>;
    static void SetFaultHook(FaultHook hook);
};

}  // namespace engine
