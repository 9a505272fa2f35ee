/*
 * Holds a preference store in memory and mirrors it to a file from worker threads. The main thread
 * changes the map and queues writes at fixed offsets; SyncLoop has a worker apply them, while
 * GCLoop has one rewrite the whole file from a snapshot. The two loops exclude each other through
 * _syncing and _gcRunning, and _gcRequiredCount carries a request for compaction to whichever is
 * running. Before the data file is touched, its last whole state is copied to a .tmp backup, which
 * is removed once the new state is on disk. A backup found at load therefore marks an unfinished
 * write and is read in place of the data file.
 */
#include "archive/preference/PreferenceArchive.h"

#include <cerrno>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "archive/ArchiveCache.h"
#include "archive/ArchiveExceptions.h"
#include "archive/ArchiveFolders.h"
#include "archive/RuntimeChecker.h"
#include "archive/object/ObjectArchiveFaults.h"
#include "archive/preference/DataClient.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Format.h"
#include "engine/tasks/ThreadPool.h"

namespace Plinthar::Archive {
namespace fs = std::filesystem;
namespace {

// The error code comes in as a value, so the calls made while the message is built cannot change
// what is reported.
[[noreturn]] void ThrowFileError(const std::string& what, const fs::path& path, int err) {
    throw engine::FileError(
        what + " '" + path.string() + "': " + std::error_code(err, std::generic_category()).message(), path);
}

// The data file, open for writing at given offsets. Closes on every road out;
// Close reports what closing found.
class RecordFile {
public:
    RecordFile(const fs::path& path, bool truncate) : path_(path) {
        // Without truncate the existing records stay and can be patched in place; compaction
        // passes true and starts from an empty file.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0666);
        if (fd_ < 0) ThrowFileError("Cannot open", path, errno);
    }
    ~RecordFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // pwrite may take fewer bytes than given, so the rest is tried again further on: if 10 of 16
    // bytes at 100 are taken, 6 remain for 110. A call broken off by a signal is repeated.
    void WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (n < 0) {
                if (errno == EINTR) continue;
                ThrowFileError("Cannot write", path_, errno);
            }
            bytes = bytes.subspan(static_cast<std::size_t>(n));
            offset += n;
        }
    }
    // To the disk, not only to the system.
    void Flush() {
        if (::fsync(fd_) != 0) ThrowFileError("Cannot flush", path_, errno);
    }
    void Close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor cannot close the same number twice, even when
        // close reports an error. By then another open may have been given it.
        fd_ = -1;
        if (::close(fd) != 0) ThrowFileError("Cannot close", path_, errno);
    }

private:
    fs::path path_;
    int fd_ = -1;
};

void LogDamage(const std::string& reason) {
    // No stack traces here: the trace part stays empty.
    engine::Debug::LogWarning("Load From File failed." + reason + "stacktrace:");
}

// Copies in key order, so the caller's list does not follow later changes.
std::vector<std::pair<std::string, PreferenceData>> PairsOf(const std::map<std::string, Value>& map) {
    std::vector<std::pair<std::string, PreferenceData>> pairs;
    pairs.reserve(map.size());
    for (const auto& [key, value] : map) pairs.emplace_back(key, value.Data);
    return pairs;
}

}  // namespace

PreferenceArchive::PreferenceArchive(std::string archive) : _archiveName(archive + ".prefs") {
    _rootDir = PreferencesFolder();
    fs::create_directories(_rootDir);
    _filePath = _rootDir / _archiveName;
    _tempPath = _rootDir / (archive + ".tmp");
}

// ---- reading

PreferenceArchive::FileHandle PreferenceArchive::ParseImage(std::span<const std::uint8_t> image) {
    // Too large an image throws and is not reported as damage: this stands outside the try below.
    if (static_cast<std::int64_t>(image.size()) > MaxFileSize) {
        throw NotSupportedException(engine::Format("bytes is too large!=>{0}", image.size()));
    }
    FileHandle handle;
    auto& data = handle.DataFromFile.emplace();
    const auto size = static_cast<std::int64_t>(image.size());
    std::int64_t offset = 0;
    try {
        while (offset < size) {
            // Fewer than 4 bytes left make this throw as well, so a cut header counts as damage.
            const auto [deleted, length] = DataClient::ToFlag(image, offset);
            // A negative length would send the scan backwards, one past the
            // end would put the append position beyond the file.
            if (length < 0) throw std::out_of_range("A record length is negative.");
            if (length > size - offset - 4) throw std::out_of_range("A record runs past the end of the data.");
            if (deleted) {
                ++handle.GarbageCount;
            } else {
                auto [key, value] = DataClient::ReadBytes(image, offset, length);
                // When a key occurs in several live records, the last in the file wins.
                data[std::move(key)] = std::move(value);
            }
            // Each turn moves on by at least the 4 header bytes, so the scan ends. FileLength
            // follows only after a record has been read whole: with a good 16-byte record and a
            // torn one behind it, FileLength stays 16 and the first entry is kept.
            offset += std::int64_t{length} + 4;
            handle.FileLength = static_cast<std::int32_t>(offset);
        }
    } catch (const std::exception& e) {
        handle.OccurError = true;
        handle.ErrorMessage = e.what();
    }
    return handle;
}

PreferenceArchive::FileHandle PreferenceArchive::Bytes2FileHandle(std::span<const std::uint8_t> image) {
    auto handle = ParseImage(image);
    if (handle.OccurError) LogDamage(handle.ErrorMessage);
    return handle;
}

// Reads the backup if there is one, else the data file; with neither, the handle comes back
// without data. With restore false both files stay where they are.
PreferenceArchive::FileHandle PreferenceArchive::LoadDataFromFileImp(bool restore) const {
    const bool fromBackup = fs::exists(_tempPath);
    const fs::path& path = fromBackup ? _tempPath : _filePath;
    if (!fromBackup && !fs::exists(_filePath)) return {};
    // The size is checked before the file is read, so an oversized one is not first pulled into
    // memory.
    const auto length = fs::file_size(path);
    if (length > static_cast<std::uintmax_t>(MaxFileSize)) {
        throw NotSupportedException(engine::Format("file is too large!=>{0}", length));
    }
    auto handle = ParseImage(engine::File::ReadAllBytes(path));
    // One rename: a crash leaves either the backup or the restored file.
    if (restore && fromBackup) fs::rename(_tempPath, _filePath);
    return handle;
}

// Runs on a worker and hands PostLoading either a FileHandle or a LoadFailure. Exceptions are
// turned into the latter, so the archive still opens, empty.
std::any PreferenceArchive::LoadingOnBackground() {
    try {
        return LoadDataFromFileImp(true);
    } catch (...) {
        // Writing would start over at offset 0 of that file, so it goes aside.
        const std::string reason = engine::Debug::DescribeException(std::current_exception());
        std::error_code ec;
        // The same choice as the loader makes, so the file set aside is the one that was being
        // read. The error codes keep this handler from throwing in its turn.
        const fs::path failed = fs::exists(_tempPath, ec) ? _tempPath : _filePath;
        const fs::path aside = _filePath.string() + ".bad";
        fs::rename(failed, aside, ec);
        std::string warning = "Cannot load preference file " + failed.string() + ": " + reason;
        warning += ec ? "; it could not be set aside: " + ec.message() : "; it is kept as " + aside.string();
        return LoadFailure{std::move(warning)};
    }
}

// Takes over what the worker loaded. Without a usable result the map stays empty and the first
// write rewrites the whole file, so no record is patched into unknown contents.
void PreferenceArchive::PostLoading(std::any result) {
    if (auto* failure = std::any_cast<LoadFailure>(&result)) {
        engine::Debug::LogWarning(failure->Warning);
        _compactOnNextWrite = true;
        return;
    }
    if (!result.has_value()) {
        _compactOnNextWrite = true;
        return;
    }
    auto* handle = std::any_cast<FileHandle>(&result);
    if (!handle) return;
    // Logged here rather than on the worker that parsed: log listeners live
    // on the main thread.
    if (handle->OccurError) LogDamage(handle->ErrorMessage);
    // The next append goes right behind the last whole record, over a damaged tail if there is
    // one.
    _position = handle->FileLength;
    _garbageCounter = handle->GarbageCount;
    if (handle->DataFromFile) {
        for (auto& [key, value] : *handle->DataFromFile) _keyValues[key] = value;
    }
    // After damage the file is rewritten at once from the entries that could be read, which drops
    // the unreadable rest.
    if (handle->OccurError || _garbageCounter >= GarbageLimit) GC();
}

// The reader lives on the stack, not in a shared_ptr, so it must not start the loops, which call
// shared_from_this. It loads without restoring and leaves a pending backup to the real archive.
std::vector<std::pair<std::string, PreferenceData>> PreferenceArchive::LoadPreferenceOnly(const std::string& archive) {
    const PreferenceArchive reader(archive);
    auto handle = reader.LoadDataFromFileImp(false);
    if (handle.OccurError) LogDamage(handle.ErrorMessage);
    return handle.DataFromFile ? PairsOf(*handle.DataFromFile) : std::vector<std::pair<std::string, PreferenceData>>{};
}

// ---- the interface

template <typename T>
T PreferenceArchive::Get(const std::string& key, const T& defaultValue) const {
    auto it = _keyValues.find(key);
    if (it == _keyValues.end()) return defaultValue;
    // The id is checked first, so a key of another kind gives this message and not the
    // bad_variant_access of std::get.
    if (it->second.TypeId != DataClient::GetDataCoder<T>().GetTypeId()) throw FormatException("The value type of the key [" + key + "] is not matched.");
    return std::get<T>(it->second.Data);
}

std::int32_t PreferenceArchive::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return Get(key, defaultValue);
}

std::int64_t PreferenceArchive::GetLong(const std::string& key, std::int64_t defaultValue) const {
    return Get(key, defaultValue);
}

bool PreferenceArchive::GetBool(const std::string& key, bool defaultValue) const {
    return Get(key, defaultValue);
}

std::vector<std::pair<std::string, PreferenceData>> PreferenceArchive::GetAll() const { return PairsOf(_keyValues); }

// The keys are gone from memory on return, but the file is emptied in the background. Writes still
// queued are dropped when the compaction takes its snapshot.
int PreferenceArchive::DeleteAll() {
    RuntimeChecker::CheckMainThread();
    if (_isDisposed) throw ArgumentException("Archive is Disposed!");
    const int count = static_cast<int>(_keyValues.size());
    _keyValues.clear();
    GC();
    return count;
}

engine::Task<> PreferenceArchive::WaitForCompletion() {
    RuntimeChecker::CheckMainThread();
    if (!_gcRunning && !_syncing) return engine::Task<>::CompletedTask();
    return WaitUntilIdle();
}

// Waiters share one source until Signal takes it. The self reference keeps the archive alive while
// this is suspended. A failed write also ends the wait without an exception; the failure is only
// logged.
engine::Task<> PreferenceArchive::WaitUntilIdle() {
    auto self = shared_from_this();
    if (!_taskSource) _taskSource.emplace();
    auto signal = _taskSource->GetTask();
    co_await signal;
}

void PreferenceArchive::Signal() {
    if (!_taskSource) return;
    // Taken out first: the waiters resume inside TrySetResult and may wait again.
    auto source = std::move(*_taskSource);
    _taskSource.reset();
    source.TrySetResult(true);
}

// Refuses further changes but does not stop queued writes: the loops hold their own reference and
// finish. Values can still be read.
void PreferenceArchive::Dispose() {
    _isDisposed = true;
    ArchiveCache::Release(IPreferenceArchive::KindName, _archiveName);
}

// ---- writing

template <typename T>
void PreferenceArchive::SetValue(const std::string& key, const T& value) {
    RuntimeChecker::CheckMainThread();
    if (_isDisposed) throw ArgumentException("Archive is Disposed!");
    const auto& coder = DataClient::GetDataCoder<T>();
    const std::uint8_t typeId = coder.GetTypeId();
    auto found = _keyValues.find(key);
    const bool existed = found != _keyValues.end();
    if (existed) {
        if (found->second.TypeId != typeId) throw ArgumentException("The different type of Key " + key + " already exist.");
        // Nothing is queued for an unchanged value, so setting the same value repeatedly costs no
        // disk access.
        if (coder.ValueEquals(std::get<T>(found->second.Data), value)) return;
    }
    auto record = DataClient::ToBytes<T>(key, value);  // may refuse: nothing changed yet
    const Value old = existed ? found->second : Value{};
    Value entry = old;
    entry.TypeId = typeId;
    entry.Data = value;
    // A record of the same size is overwritten where it lies; any other goes to the end. With key
    // "abc" an int stays at 16 bytes and in place, while a text growing from 2 to 5 bytes goes
    // from 14 to 17 and is appended.
    if (!existed || static_cast<std::int64_t>(record.size()) != std::int64_t{old.FormatLength} + 4) {
        entry.FormatLength = static_cast<std::int32_t>(record.size()) - 4;
        entry.Offset = _position;
        _position += static_cast<std::int32_t>(record.size());
        ++_garbageCounter;
        // During a compaction the old offset belongs to a layout about to vanish, so no mark is
        // queued. HandleAdditiveActions makes one for the new layout.
        if (existed && !_gcRunning) {
            Enqueue({true, old.Offset, DataClient::ToDeleteBytes(old.FormatLength), key, value, typeId});
        }
    }
    Enqueue({false, entry.Offset, std::move(record), key, value, typeId});
    // From here on reads see the new value, before the worker has written anything.
    _keyValues[key] = std::move(entry);

    // The offset and _position set above are provisional in this case; GCLoop replaces both when
    // it ends.
    if (_gcRunning) return;  // the compaction picks the write up
    if (_garbageCounter >= GarbageLimit) {
        _garbageCounter = 0;
        GC();
    } else if (_compactOnNextWrite) {
        // The file is missing, could not be loaded or was left by a failed write, so offsets into
        // it mean nothing and it is written whole.
        GC();
    } else {
        Sync();
    }
}

// The body of SetValue is in this source file, so the seven kinds are instantiated here for
// callers in others.
template void PreferenceArchive::SetValue<bool>(const std::string&, const bool&);
template void PreferenceArchive::SetValue<std::int32_t>(const std::string&, const std::int32_t&);
template void PreferenceArchive::SetValue<float>(const std::string&, const float&);
template void PreferenceArchive::SetValue<std::int64_t>(const std::string&, const std::int64_t&);
template void PreferenceArchive::SetValue<double>(const std::string&, const double&);
template void PreferenceArchive::SetValue<std::string>(const std::string&, const std::string&);
template void PreferenceArchive::SetValue<ByteArray>(const std::string&, const ByteArray&);

// The worker takes actions from the front while the main thread adds at the back, so the list is
// touched under _queueLock. Order matters: the mark on an old record is queued ahead of its
// replacement.
void PreferenceArchive::Enqueue(DataAction action) {
    std::lock_guard lock(_queueLock);
    // A queued write of exactly the same bytes is overwritten anyway.
    _pendingActions.remove_if([&](const DataAction& queued) { return queued.Compare(action); });
    _pendingActions.push_back(std::move(action));
}

void PreferenceArchive::Sync() {
    // A running loop looks at the queue again before it ends, so a second one is not needed.
    if (!_syncing) SyncLoop().Forget();
}

engine::Task<> PreferenceArchive::SyncLoop() {
    auto self = shared_from_this();
    for (;;) {
        _syncing = true;
        std::exception_ptr failure;
        try {
            auto job = engine::ThreadPool::Instance().Run([self] { self->WriteBatch(); });
            co_await job;
        } catch (...) {
            failure = std::current_exception();
        }
        // Cleared before the failure is handled, because WriteFailed and the branch below may call
        // GC, which starts nothing while a batch is running.
        _syncing = false;
        if (failure) {
            WriteFailed(failure);
            co_return;
        }
        if (_gcRequiredCount.load() != 0) {
            GC();
            co_return;
        }
        bool drained = false;
        {
            std::lock_guard lock(_queueLock);
            // Looked at again here because a SetValue made after the batch saw an empty queue
            // found _syncing still set and started no loop. Its action would otherwise lie there
            // until the next write.
            drained = _pendingActions.empty();
        }
        if (drained) {
            Signal();
            co_return;
        }
    }
}

// Asks for a compaction and starts it if nothing is running. A running batch checks the counter
// between records and stops early, and SyncLoop then calls this again. What counts is whether the
// counter is zero, not how high it is.
void PreferenceArchive::GC() {
    RuntimeChecker::CheckMainThread();
    _gcRequiredCount.fetch_add(1);
    if (_gcRunning || _syncing) return;  // the running one serves it when it ends
    _gcRunning = true;
    GCLoop().Forget();
}

engine::Task<> PreferenceArchive::GCLoop() {
    auto self = shared_from_this();
    for (;;) {
        // Reset before the snapshot is taken, so a request that comes later is seen after the
        // write and leads to another round.
        _gcRequiredCount.exchange(0);
        {
            // The snapshot holds every queued change already.
            std::lock_guard lock(_queueLock);
            _pendingActions.clear();
        }
        // A copy, so the worker does not read the map while the main thread changes it.
        std::vector<std::pair<std::string, Value>> snapshot(_keyValues.begin(), _keyValues.end());
        FileHandle handle;
        std::exception_ptr failure;
        try {
            auto job = engine::ThreadPool::Instance().Run(
                [self, snapshot = std::move(snapshot)] { return self->Compact(snapshot); });
            handle = co_await job;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // Cleared first, so that WriteFailed can start a new compaction if one was asked for.
            _gcRunning = false;
            WriteFailed(failure);
            co_return;
        }
        if (_gcRequiredCount.load() != 0) continue;  // asked again while writing: from a fresh snapshot

        std::int32_t total = handle.FileLength;
        auto data = std::move(*handle.DataFromFile);
        // Values set while the file was being rewritten are in the old map and the queue but not
        // in the new file. They are added to the new map here, before it replaces the old one.
        const bool queued = HandleAdditiveActions(data, total);
        _keyValues = std::move(data);
        _gcRunning = false;
        _compactOnNextWrite = false;
        // Counts the records just queued as well, so the next append goes behind them.
        _position = total;
        if (queued) {
            Sync();
        } else {
            Signal();
        }
        co_return;
    }
}

// Moves writes queued during a compaction over to the new layout. It changes data and total as
// though they were already in the file, and returns whether anything is left to write.
bool PreferenceArchive::HandleAdditiveActions(std::map<std::string, Value>& data, std::int32_t& total) {
    std::list<DataAction> actions;
    {
        std::lock_guard lock(_queueLock);
        // Swapped out whole, so the lock is free again when Enqueue takes it below.
        actions.swap(_pendingActions);
    }
    // Only the newest action of each key counts.
    std::set<std::string> seen;
    // Walks from the newest back: of A1, B1, A2 it keeps A2 and B1 and erases A1. After an erase
    // the iterator stands behind the gap, and the next step back goes on correctly.
    for (auto it = actions.end(); it != actions.begin();) {
        --it;
        if (!seen.insert(it->Key).second) it = actions.erase(it);
    }
    for (auto& action : actions) {
        auto found = data.find(action.Key);
        if (action.Delete) {
            if (found == data.end()) continue;
            const Value old = found->second;
            data.erase(found);
            Enqueue({true, old.Offset, DataClient::ToDeleteBytes(old.FormatLength), action.Key, action.Value,
                     action.TypeId});
            continue;
        }
        // Encoded again from key and value, since the queued offset was meant for the old file.
        auto record = DataClient::ToBytes(action.Key, action.Value, action.TypeId);
        // The compacted file already holds an older value of this key, which has to be marked
        // before the new record is appended.
        if (found != data.end()) {
            Enqueue({true, found->second.Offset, DataClient::ToDeleteBytes(found->second.FormatLength), action.Key,
                     action.Value, action.TypeId});
        }
        const auto size = static_cast<std::int32_t>(record.size());
        data[action.Key] = Value{action.TypeId, total, size - 4, action.Value};
        Enqueue({false, total, std::move(record), action.Key, action.Value, action.TypeId});
        // With total at 160, a 16-byte record goes to 160 and the next one to 176.
        total += size;
    }
    std::lock_guard lock(_queueLock);
    return !_pendingActions.empty();
}

// An existing backup is left alone: it holds the last whole state, while the data file may be half
// changed. A new one goes through WriteAtomic, because the loader takes whatever stands under that
// name as the state to restore.
void PreferenceArchive::EnsureBackup() const {
    if (!fs::exists(_tempPath)) {
        if (fs::exists(_filePath)) {
            engine::File::WriteAtomic(_tempPath, [this](const fs::path& temp) {
                fs::copy_file(_filePath, temp, fs::copy_options::overwrite_existing);
            });
        } else {
            // No file yet is a state too: an interrupted first batch must
            // roll back to it.
            engine::File::WriteAtomic(_tempPath, std::span<const std::uint8_t>{});
        }
    }
    ObjectArchiveFaults::Reach(SaveStage::BackupCopied, _filePath);
}

void PreferenceArchive::WriteBatch() {
    // Must come before the file is opened: opening creates a missing file, and the backup could
    // then no longer record that there was none.
    EnsureBackup();
    RecordFile file(_filePath, false);
    bool drained = false;
    // Asked before each record, so a compaction does not wait for a long queue that it will make
    // needless.
    while (_gcRequiredCount.load() == 0) {
        DataAction action;
        {
            std::lock_guard lock(_queueLock);
            if (_pendingActions.empty()) {
                drained = true;
                break;
            }
            // The lock covers only the taking, not the disk write, so SetValue on the main thread
            // does not wait for the disk.
            action = std::move(_pendingActions.front());
            _pendingActions.pop_front();
        }
        if (action.Data.empty()) continue;
        file.WriteAt(action.Offset, action.Data);
        ObjectArchiveFaults::Reach(SaveStage::RecordWritten, _filePath);
    }
    // Must succeed before the backup goes. If this or any earlier step throws, the backup stays
    // and the next load returns to the state before the batch.
    file.Flush();
    ObjectArchiveFaults::Reach(SaveStage::FileFlushed, _filePath);
    file.Close();
    // A batch cut short for a compaction may have left a key's old record
    // marked deleted before its new one was written: the backup stays until
    // the compaction has rewritten the file.
    if (drained) fs::remove(_tempPath);
}

// Runs on a worker and works from the snapshot, not from the live map. The records are packed
// without gaps, and the returned handle carries their new offsets: sizes 16 and 14 give offsets 0
// and 16 and a FileLength of 30.
PreferenceArchive::FileHandle PreferenceArchive::Compact(const std::vector<std::pair<std::string, Value>>& snapshot) {
    FileHandle handle;
    auto& data = handle.DataFromFile.emplace();
    std::vector<std::uint8_t> image;
    for (const auto& [key, value] : snapshot) {
        auto record = DataClient::ToBytes(key, value.Data, value.TypeId);
        const auto size = static_cast<std::int32_t>(record.size());
        data[key] = Value{value.TypeId, static_cast<std::int32_t>(image.size()), size - 4, value.Data};
        image.insert(image.end(), record.begin(), record.end());
    }
    handle.FileLength = static_cast<std::int32_t>(image.size());

    // The image is complete by now, so a value that cannot be encoded fails before any file is
    // touched. The backup has to stand before the next line empties the data file.
    EnsureBackup();
    RecordFile file(_filePath, true);
    ObjectArchiveFaults::Reach(SaveStage::FileTruncated, _filePath);
    // An empty store leaves the truncated file at zero length, which loads as a store without
    // keys.
    if (!image.empty()) {
        file.WriteAt(0, image);
        ObjectArchiveFaults::Reach(SaveStage::RecordWritten, _filePath);
    }
    file.Flush();
    ObjectArchiveFaults::Reach(SaveStage::FileFlushed, _filePath);
    file.Close();
    // Reached only when the whole image has been written, flushed and closed, so the data file now
    // stands on its own.
    fs::remove(_tempPath);
    return handle;
}

// Both loops come here with their running flag already cleared. Actions taken from the queue are
// lost, but their values are still in memory, and a full rewrite brings them back.
void PreferenceArchive::WriteFailed(std::exception_ptr failure) {
    engine::Debug::LogError("Failed to write preference file " + _filePath.string() + ": " +
                            engine::Debug::DescribeException(failure));
    // The files stay as the failure left them: the backup, when there is
    // one, holds the last whole state, and the next write rewrites from memory.
    _compactOnNextWrite = true;
    // GCLoop resets the counter on each round, so a compaction that fails is not repeated by
    // itself. Without a new request the waiters are released.
    if (_gcRequiredCount.load() != 0) {
        GC();  // a compaction was asked for meanwhile (DeleteAll): it still runs
    } else {
        Signal();
    }
}

}  // namespace Plinthar::Archive
