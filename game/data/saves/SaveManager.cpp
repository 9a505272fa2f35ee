/*
 * Carries record snapshots to disk on one worker thread and loads them back with a backup as
 * fallback. SaveData puts a snapshot in _receivedData and signals; SaveToFile swaps the whole
 * queue into _savedData, writes it with no lock held, then files the results in _unsavedKeys and
 * _failedData. Where idleMutex_ and _spinlock are both held, idleMutex_ is taken first. Init
 * starts the worker, without which queued snapshots stay in memory.
 */
#include "game/data/saves/SaveManager.h"

#include <chrono>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/JsonParse.h"
#include "engine/core/MainThreadDispatcher.h"
#include "game/common/Wired.h"
#include "game/data/saves/ISaveFailureNotice.h"

namespace {

namespace fs = std::filesystem;

// "Saves/UserData.bin": the file as a player finds it in the data folder.
std::string Shown(const SaveSettings& settings) { return (settings.folder.filename() / settings.path).generic_string(); }

// Why the file at `path` does not hold a whole record under `key`; none
// when it does, with its bytes in `bytes`.
std::optional<std::string> ProblemOf(const fs::path& path, const std::string& key,
                                     const std::function<void(const SaveTree&)>& read, std::vector<std::uint8_t>& bytes) {
    try {
        bytes = engine::File::ReadAllBytes(path, engine::kMaxJsonBytes);
        SaveTree tree = SaveSerializer::Decode(bytes, key);
        if (tree.is_null()) return "it holds no " + key + " record";
        // Running the reader is part of the test: a file that decodes but holds, say, a text where
        // a number belongs is a problem too, and sends the caller to the backup.
        read(tree);
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

}  // namespace

bool SaveManager::LoadRecord(const std::string& key, const SaveSettings& settings,
                             const std::function<void(const SaveTree&)>& read) {
    const fs::path file = settings.FullPath();
    const fs::path backup = settings.BackupPath();
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as absent.
    const bool fileExists = fs::exists(file, ec);
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> fileProblem;
    if (fileExists) {
        fileProblem = ProblemOf(file, key, read, bytes);
        if (!fileProblem) {
            // The backup is only ever a record that was read whole.
            try {
                // Refreshed on each good load, not on each save, so the backup holds the record as
                // it was last loaded from its main file.
                engine::File::WriteAtomic(backup, bytes);
            } catch (const std::exception& e) {
                engine::Debug::LogWarning("Cannot back up " + Shown(settings) + ": " + e.what());
            }
            return true;
        }
    }
    const std::string what = Shown(settings) + (fileExists ? ": " + *fileProblem : " is missing");
    if (!fs::exists(backup, ec)) {
        if (!fileExists) return false;  // a first start: nothing was ever stored
        TapDebug::LogError(what + "; there is no backup, so " + key + " starts from its defaults");
    } else if (auto backupProblem = ProblemOf(backup, key, read, bytes)) {
        TapDebug::LogError(what + "; its backup " + backup.filename().string() + " is unreadable too (" +
                           *backupProblem + "), so " + key + " starts from its defaults");
    } else {
        try {
            // By now `bytes` holds the backup's content and the record has been read from it, so a
            // failed restore costs a warning and not the data.
            engine::File::WriteAtomic(file, bytes);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning("Cannot restore " + Shown(settings) + " from its backup: " + e.what());
        }
        engine::Debug::LogWarning(what + "; loaded its backup " + backup.filename().string() + " instead");
        return true;
    }
    // Defaults replace unreadable files only, never a readable backup; the
    // next start is then a quiet first start.
    for (const fs::path& bad : {file, backup}) {
        // Removing a file that does not exist sets no error, so a missing one of the pair passes
        // quietly.
        fs::remove(bad, ec);
        if (ec) engine::Debug::LogWarning("Cannot delete " + bad.string() + ": " + ec.message());
    }
    return false;
}

void SaveManager::AutoResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        // The flag stays up until a Wait consumes it, so a signal sent while the worker is writing
        // is not lost.
        signalled_ = true;
    }
    cv_.notify_one();
}

bool SaveManager::AutoResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return signalled_ || stopped_; });
    signalled_ = false;
    // Stop wins over a pending signal, which is why the destructor flushes before it stops the
    // event.
    return !stopped_;
}

void SaveManager::AutoResetEvent::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    cv_.notify_all();
}

SaveManager::~SaveManager() {
    if (!worker_.joinable()) return;
    Flush();  // nothing queued is lost
    // Set before Stop so that a worker finishing a pass leaves at once instead of resting first.
    stopping_ = true;
    _autoResetEvent.Stop();
    worker_.join();
}

void SaveManager::Init() {
    try {
        SaveSerializer::Init();
    } catch (const std::exception& e) {
        // The writes will fail and say so; loading falls back to defaults.
        TapDebug::LogError(std::string("Save folder unavailable, ") + e.what());
    }
    {
        // The records are loaded afresh: a snapshot that failed before is stale.
        std::lock_guard lock(_spinlock);
        stopped_ = false;
        _failedData.clear();
        _unsavedKeys.clear();
    }
    // The joinable test lets Init run again after StopSaving without starting a second thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { SaveToFile(); });
}

void SaveManager::SaveData(std::unique_ptr<::SaveData> data) {
    if (!data) return;
    std::string key = data->Key();
    // Key and settings are read before the record is moved into the snapshot.
    SaveSettings settings = data->GetSaveSettings();
    Snapshot snapshot{std::shared_ptr<const ::SaveData>(std::move(data)), std::move(settings)};
    {
        std::lock_guard lock(_spinlock);
        if (stopped_) return;
        _receivedData[key] = std::move(snapshot);
        // Comes after the new snapshot is stored, so an older failed one of the same key cannot
        // take its place.
        RequeueFailedLocked();
    }
    _autoResetEvent.Set();
}

bool SaveManager::RequeueFailedLocked() {
    if (_failedData.empty()) return false;
    // try_emplace leaves an existing entry alone. If "UserData" is already queued, its failed
    // snapshot stays behind and is dropped by the clear below.
    for (auto& [key, snapshot] : _failedData) _receivedData.try_emplace(key, std::move(snapshot));
    _failedData.clear();
    return true;
}

void SaveManager::RetryFailed() {
    {
        std::lock_guard lock(_spinlock);
        if (stopped_ || !RequeueFailedLocked()) return;
    }
    _autoResetEvent.Set();
}

bool SaveManager::HasFailedSaves() {
    std::lock_guard lock(_spinlock);
    // Asks _unsavedKeys, not _failedData: a requeued snapshot leaves _failedData at once, but its
    // key stays here until a write succeeds.
    return !_unsavedKeys.empty();
}

void SaveManager::DeleteData(const ::SaveData& data) {
    const SaveSettings settings = data.GetSaveSettings();
    try {
        // A failure is swallowed here so that the backup is still removed below.
        SaveSerializer::Delete(settings);
    } catch (const std::exception&) {
    }
    std::error_code ec;
    std::filesystem::remove(settings.BackupPath(), ec);
}

void SaveManager::StopSaving() {
    {
        std::lock_guard lock(_spinlock);
        // Set before the wait, so a pass that is still writing sees it and does not keep its
        // failures for a retry.
        stopped_ = true;
        _receivedData.clear();
        _failedData.clear();
        _unsavedKeys.clear();
    }
    // Called after the lock is released, because IsIdle takes _spinlock and that lock is not
    // recursive.
    Flush();  // the write under way, if any, ends before the files go
}

void SaveManager::SaveToFile() {
    while (_autoResetEvent.Wait()) {
        {
            // Both locks cover the swap and the flag together; otherwise Flush could see an empty
            // queue with writing_ still false and return before the write.
            std::lock_guard idle(idleMutex_);
            std::lock_guard lock(_spinlock);
            _savedData.clear();
            _savedData.swap(_receivedData);
            writing_ = true;
        }
        std::map<std::string, Snapshot> failed;
        std::vector<std::string> written;
        for (auto& [key, snapshot] : _savedData) {
            try {
                SaveSerializer::WriteTree(key, snapshot.data->ToTree(), snapshot.settings);
                written.push_back(key);
            } catch (const std::exception& e) {
                TapDebug::LogError("Save " + key + " failed, " + e.what());
                failed.emplace(key, std::move(snapshot));
            }
        }
        _savedData.clear();
        bool tell = false;
        {
            std::lock_guard lock(_spinlock);
            if (!stopped_) {
                // Starting with no unsaved keys, a failed "UserData" write sets tell. If it fails
                // again, the set was not empty and nothing is told. Once a good write empties the
                // set, a later failure is told again.
                const bool wasSaving = _unsavedKeys.empty();
                for (const auto& key : written) _unsavedKeys.erase(key);
                for (auto& [key, snapshot] : failed) {
                    _unsavedKeys.insert(key);
                    // A newer snapshot of the record, queued meanwhile, goes instead.
                    if (!_receivedData.contains(key)) _failedData.insert_or_assign(key, std::move(snapshot));
                }
                tell = wasSaving && !_unsavedKeys.empty();
            }
        }
        if (tell) {
            // This runs on the worker, so the notice is posted to the main thread and looked up
            // there when the call runs.
            engine::MainThreadDispatcher::Instance().Post([] {
                if (auto* notice = Wired<ISaveFailureNotice>::Get()) notice->SaveFailed();
            });
        }
        {
            std::lock_guard idle(idleMutex_);
            // Cleared after the results are filed, so HasFailedSaves is up to date when Flush
            // returns. Holding idleMutex_ keeps the wake-up from falling between a waiter's check
            // and its sleep.
            writing_ = false;
        }
        idleCv_.notify_all();
        if (stopping_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

bool SaveManager::IsIdle() {
    // The caller must hold idleMutex_, which guards writing_.
    std::lock_guard lock(_spinlock);
    return !writing_ && _receivedData.empty();
}

void SaveManager::Flush() {
    // With no worker nothing would ever empty the queue, so waiting would never end.
    if (!worker_.joinable()) return;
    std::unique_lock idle(idleMutex_);
    idleCv_.wait(idle, [&] { return IsIdle(); });
}
