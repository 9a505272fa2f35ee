#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "game/common/Singleton.h"
#include "game/data/saves/SaveData.h"
#include "game/common/TapDebug.h"

// Writes the save records on a worker thread, so that the main thread never
// waits for the disk. The main thread queues snapshots by key; the worker
// takes all of them at once and writes each, then rests 200 ms, so changes
// within one pass collapse into one write per record. A snapshot whose
// write fails (a full disk) is kept until it is written: it goes again with
// the next snapshot queued and at RetryFailed, unless a newer one of its
// record replaces it. The first failure after good writes is told once
// through ISaveFailureNotice.
class SaveManager : public Singleton<SaveManager> {
public:
    SaveManager() = default;
    ~SaveManager() override;
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    // Makes the save folder and starts the worker (once); snapshots are
    // taken again after StopSaving.
    void Init() override;

    // The stored record, or its default when none is stored. A file that is
    // missing or cannot be read is restored from its backup; failing that an
    // unreadable file is deleted and the default used. Never throws.
    template <typename T>
    T LoadData();

    // LoadData's file work: `read` takes the stored tree into the record and
    // throws when it does not fit. Each fallback logs one line naming the
    // file, the problem and what was used instead. False: use the default.
    static bool LoadRecord(const std::string& key, const SaveSettings& settings,
                           const std::function<void(const SaveTree&)>& read);

    // Queues the snapshot under its key (replacing one not yet taken), with
    // every failed one, and wakes the worker; dropped after StopSaving.
    void SaveData(std::unique_ptr<::SaveData> data);
    // Queues the failed snapshots again, when there are any (the app goes to
    // the background or quits).
    void RetryFailed();
    // Some record's latest snapshot is not on disk because its write failed.
    bool HasFailedSaves();
    // Deletes the record's file and its backup, which a later load would
    // otherwise bring back; failures are ignored.
    void DeleteData(const ::SaveData& data);
    // Before the records are erased: drops the snapshots not yet taken, waits
    // for a write under way and takes no snapshot until the next Init, so
    // that nothing written later mixes old records with new.
    void StopSaving();

    // Blocks until every queued snapshot has been written (or has failed).
    // Used when the app quits and by tests.
    void Flush();

private:
    // Guards the hand-over only; no file work happens under it.
    class SpinLock {
    public:
        void lock() {
            while (flag_.test_and_set(std::memory_order_acquire)) flag_.wait(true, std::memory_order_relaxed);
        }
        void unlock() {
            flag_.clear(std::memory_order_release);
            flag_.notify_one();
        }

    private:
        std::atomic_flag flag_;
    };

    // Signals wake the worker once however many arrive before it waits.
    class AutoResetEvent {
    public:
        void Set();
        // False when woken by Stop.
        bool Wait();
        void Stop();

    private:
        std::mutex mutex_;
        std::condition_variable cv_;
        bool signalled_ = false;
        bool stopped_ = false;
    };

    void SaveToFile();
    bool IsIdle();
    // Under _spinlock: the failed snapshots back in the queue, where no newer
    // one of their record waits. False when there were none.
    bool RequeueFailedLocked();

    // The settings are taken on the main thread when the snapshot is queued,
    // so the worker reads nothing the game may change meanwhile.
    struct Snapshot {
        std::shared_ptr<const ::SaveData> data;
        SaveSettings settings;
    };
    std::map<std::string, Snapshot> _receivedData;
    std::map<std::string, Snapshot> _savedData;
    std::map<std::string, Snapshot> _failedData;  // under _spinlock
    std::set<std::string> _unsavedKeys;           // under _spinlock: records whose last write failed
    AutoResetEvent _autoResetEvent;
    SpinLock _spinlock;

    std::thread worker_;
    std::atomic<bool> stopping_{false};
    std::mutex idleMutex_;
    std::condition_variable idleCv_;
    bool writing_ = false;  // under idleMutex_
    bool stopped_ = false;  // under _spinlock
};

template <typename T>
T SaveManager::LoadData() {
    T bare;
    auto defaultRecord = bare.GetDefaultData();
    const T& defaultValue = static_cast<const T&>(*defaultRecord);
    T value = defaultValue;
    LoadRecord(bare.Key(), bare.GetSaveSettings(), [&](const SaveTree& tree) {
        T read = defaultValue;
        ReadSaveValue(tree, read);
        value = std::move(read);
    });
    return value;
}
