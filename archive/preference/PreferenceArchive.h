#pragma once
#include <any>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "archive/ILoadable.h"
#include "archive/preference/DataAction.h"
#include "archive/preference/IPreferenceArchive.h"
#include "archive/preference/Value.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Archive {

// The preference archive: one append-only file of records (DataClient) per
// name, "Preferences"/N.prefs. A change goes to memory at once; the write
// queue reaches the file on a pool worker, overwriting a record of the same
// size in place, or appending one and marking the old one deleted. After
// more than 20 appends, or a damaged load, the file is rewritten from memory
// (compaction). Before each batch of writes or compaction the backup N.tmp
// takes the file's last whole state (atomically), so an interrupted one
// rolls back at the next load; the data file is on disk before the backup
// goes.
//
// A write or compaction that fails logs one error and leaves the files as
// they are (the backup holds the last whole state); memory stays, waiters
// are released, and the next write compacts from memory, keeping that backup
// until the compaction ends. A file that cannot be loaded at all is kept
// aside as N.prefs.bad. Must be owned by a std::shared_ptr.
class PreferenceArchive final : public IPreferenceArchive,
                                public ILoadable,
                                public std::enable_shared_from_this<PreferenceArchive> {
public:
    // The result of parsing a file image.
    struct FileHandle {
        std::optional<std::map<std::string, Value>> DataFromFile;  // none: there was no file
        std::int32_t FileLength = 0;    // just past the last record read whole: the append position
        std::int32_t GarbageCount = 0;  // deleted records met
        bool OccurError = false;        // the scan stopped at a damaged record
        std::string ErrorMessage;       // ours: why it stopped
    };

    static constexpr std::int64_t MaxFileSize = 1048576;
    // Appends after which a write compacts instead.
    static constexpr int GarbageLimit = 21;

    // The archive of name N (without extension); makes the folder, reads nothing.
    explicit PreferenceArchive(std::string archive);

    void SetInt(const std::string& key, std::int32_t value) override { SetValue(key, value); }
    void SetLong(const std::string& key, std::int64_t value) override { SetValue(key, value); }
    void SetBool(const std::string& key, bool value) override { SetValue(key, value); }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    std::vector<std::pair<std::string, PreferenceData>> GetAll() const override;
    int DeleteAll() override;
    engine::Task<> WaitForCompletion() override;

    // The typed write behind the setters, for any of the seven kinds.
    template <typename T>
    void SetValue(const std::string& key, const T& value);

    // N + ".prefs", and its path.
    std::string ArchiveName() const override { return _archiveName; }
    std::string FilePath() const override { return _filePath.string(); }
    std::string RootDir() const { return _rootDir.string(); }
    bool IsDisposed() const { return _isDisposed; }
    // Marks the archive disposed and drops it from the registry; what is
    // queued or running still reaches the file.
    void Dispose() override;

    std::any LoadingOnBackground() override;
    void PostLoading(std::any result) override;

    // What the file of archive N holds (its leftover backup, when there is
    // one), without opening the archive; never moves or deletes a file.
    // A file that cannot be read throws.
    static std::vector<std::pair<std::string, PreferenceData>> LoadPreferenceOnly(const std::string& archive);

    // Parses a file image, logging a damaged record as the warning "Load
    // From File failed." + reason + "stacktrace:". An image over 1 MiB
    // throws NotSupportedException "bytes is too large!=>{0}".
    static FileHandle Bytes2FileHandle(std::span<const std::uint8_t> image);
    // The same without the warning: a damaged record is reported in the
    // handle only. Safe from any thread.
    static FileHandle ParseImage(std::span<const std::uint8_t> image);

private:
    // What a background load hands to PostLoading when the file could not be
    // read at all; the warning is logged there, on the main thread.
    struct LoadFailure {
        std::string Warning;
    };

    // Reads the backup if there is one, else the data file; with `restore`,
    // a backup that was read then takes the data file's place.
    FileHandle LoadDataFromFileImp(bool restore) const;
    void Enqueue(DataAction action);
    // Starts a batch, unless one runs.
    void Sync();
    engine::Task<> SyncLoop();
    // Asks for a compaction; it starts once nothing else runs.
    void GC();
    engine::Task<> GCLoop();
    // Rebases what was queued during a compaction onto the new file.
    bool HandleAdditiveActions(std::map<std::string, Value>& data, std::int32_t& total);
    // Worker halves: one batch of writes, one compaction.
    void WriteBatch();
    FileHandle Compact(const std::vector<std::pair<std::string, Value>>& snapshot);
    // Makes the backup, unless an unfinished write left one: that one
    // already holds the last whole state.
    void EnsureBackup() const;
    void WriteFailed(std::exception_ptr failure);
    // Releases everyone waiting in WaitForCompletion.
    void Signal();
    engine::Task<> WaitUntilIdle();
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const;

    std::map<std::string, Value> _keyValues;
    std::list<DataAction> _pendingActions;
    mutable std::mutex _queueLock;  // guards _pendingActions, shared with the writer
    std::int32_t _position = 0;
    std::filesystem::path _tempPath;
    int _garbageCounter = 0;
    bool _syncing = false;
    std::atomic<int> _gcRequiredCount{0};
    bool _gcRunning = false;
    // A write failed, or a load found nothing readable: the data file may be
    // torn or stale, so the next write rewrites it whole.
    bool _compactOnNextWrite = false;
    std::optional<engine::TaskCompletionSource<bool>> _taskSource;
    std::string _archiveName;
    std::filesystem::path _rootDir;
    std::filesystem::path _filePath;
    bool _isDisposed = false;
};

}  // namespace Plinthar::Archive
