#pragma once
#include <any>
#include <atomic>
#include <concepts>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "archive/ArchiveExceptions.h"
#include "archive/ArchiveFolders.h"
#include "archive/ILoadable.h"
#include "archive/IObjectArchive.h"
#include "archive/object/ObjectArchiveFaults.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/tasks/ThreadPool.h"

namespace Plinthar::Archive {

// A value that knows how to copy itself; Value() copies through it.
template <typename T>
concept SelfCloning = requires(const T& value) {
    { value.Clone() } -> std::convertible_to<T>;
};

// The base of every object archive: one value of type T in the file
// "ObjectFiles"/<file name> of the persistent data folder, with the backup
// <file name>.tmp beside it while a write runs or after one failed.
//
// A kind supplies the file format (ObjectSerialize, DeserializeObject), may
// supply the copy (Clone) and releases its registry entry (OnDisposed). The
// archive is made, read, saved, cleared and disposed on the main thread;
// reads of an asynchronous open and every write run on pool workers. It must
// be owned by a std::shared_ptr, which a running save keeps alive.
template <typename T>
class BasicObjectArchive : public virtual IObjectArchive<T>,
                           public ILoadable,
                           public std::enable_shared_from_this<BasicObjectArchive<T>> {
public:
    // Makes the folder when it is missing; reads no file.
    explicit BasicObjectArchive(std::string fileName);

    engine::Task<bool> Save() override;
    void Clear() override;
    std::optional<T> Value() const override;
    void SetValue(T value) override { _memoryValue = std::make_shared<T>(std::move(value)); }
    T* MemoryValue() override { return _memoryValue.get(); }

    std::string FilePath() const override { return _filePath.string(); }
    // The file name, extension included.
    std::string ArchiveName() const override { return _archiveName; }
    std::string RootDir() const { return _rootDir.string(); }
    bool IsDisposed() const { return _isDisposed; }
    // Marks the archive disposed (only Save refuses afterwards) and lets the
    // kind release it; a running save still ends.
    void Dispose() override;

    std::any LoadingOnBackground() override;
    void PostLoading(std::any result) override;

protected:
    // Writes `data` as the whole file at `filePath`, which is a fresh sibling
    // of FilePath that the base puts in place once the write has succeeded.
    // Runs on a worker, on a copy of the value. May throw.
    virtual void ObjectSerialize(const std::filesystem::path& filePath, const T& data) = 0;
    // Reads the file at `filePath`, which exists; nothing when it cannot.
    virtual std::optional<T> DeserializeObject(const std::filesystem::path& filePath) = 0;
    // A copy a reader of Value may change freely.
    virtual T Clone(const T& obj) const { return obj; }
    virtual void OnDisposed() = 0;

    // What one write puts into the file, made on the main thread in Save, so
    // the worker never reads the live value. The default hands a copy to
    // ObjectSerialize; a kind may encode here at once instead.
    using Writer = std::function<void(const std::filesystem::path& filePath)>;
    virtual Writer PrepareWrite(const T& value);

private:
    engine::Task<bool> SaveAsync();
    // One write, on a worker: the old file becomes the backup, the pending
    // writer makes the new file atomically, then the backup goes.
    void Write2Disk();
    std::optional<T> TryRead(const std::filesystem::path& path);
    // A deep copy: the value's own Clone when it has one, else the kind's.
    T CloneInstance(const T& value) const;
    void LogSaveFailure(std::exception_ptr failure) const;

    std::filesystem::path _rootDir;
    std::filesystem::path _filePath;
    std::filesystem::path _tempPath;
    std::string _archiveName;
    // The save mark: 0 nothing pending, 1 a save was asked for, -1 cleared
    // while a save ran.
    std::atomic<int> _modifier{0};
    engine::Task<bool> _syncTask;
    bool _saving = false;
    // What Value copies: the value last saved or loaded, the live one itself
    // once saved (so later changes in place show too, until the next Save).
    std::shared_ptr<T> _originValue;
    std::shared_ptr<T> _memoryValue;
    // Guards the one thing the worker shares with the main thread.
    mutable std::mutex _spinLock;
    Writer _pendingWrite;
    bool _isDisposed = false;
};

template <typename T>
BasicObjectArchive<T>::BasicObjectArchive(std::string fileName) : _archiveName(std::move(fileName)) {
    _rootDir = ObjectFilesFolder();
    std::filesystem::create_directories(_rootDir);
    _filePath = _rootDir / _archiveName;
    _tempPath = _rootDir / (_archiveName + ".tmp");
}

template <typename T>
engine::Task<bool> BasicObjectArchive<T>::Save() {
    if (_isDisposed) {
        return engine::Task<bool>::FromException(std::make_exception_ptr(ArgumentException("Archive is Disposed!")));
    }
    Writer writer;
    if (_memoryValue) {
        try {
            writer = PrepareWrite(*_memoryValue);
        } catch (...) {
            LogSaveFailure(std::current_exception());
            return engine::Task<bool>::FromResult(false);
        }
    }
    _originValue = _memoryValue;
    {
        std::lock_guard lock(_spinLock);
        _pendingWrite = std::move(writer);
    }
    // The writer goes in before the mark, and the worker clears the mark
    // before it takes the writer: every Save reaches the file, or a newer one.
    _modifier.exchange(1);
    if (!_saving) {
        _saving = true;
        _syncTask = SaveAsync();
    }
    return _syncTask;
}

template <typename T>
engine::Task<bool> BasicObjectArchive<T>::SaveAsync() {
    auto self = this->shared_from_this();
    bool written = true;
    try {
        do {
            auto job = engine::ThreadPool::Instance().Run([self] {
                do {
                    self->Write2Disk();
                } while (self->_modifier.load() != 0);
            });
            co_await job;
        } while (_modifier.load() != 0);
    } catch (...) {
        written = false;
        LogSaveFailure(std::current_exception());
    }
    // The loop ends itself in the same main-thread step as its last look at
    // the mark, so a Clear cannot fall between the two; a Clear that came
    // during a failed write still leaves no file.
    _saving = false;
    _syncTask = {};
    if (_modifier.exchange(0) < 0) {
        std::error_code ec;
        std::filesystem::remove(_filePath, ec);
        std::filesystem::remove(_tempPath, ec);
    }
    co_return written;
}

template <typename T>
void BasicObjectArchive<T>::Write2Disk() {
    namespace fs = std::filesystem;
    if (fs::exists(_filePath)) {
        if (fs::exists(_tempPath)) fs::remove(_tempPath);
        fs::rename(_filePath, _tempPath);
    }
    ObjectArchiveFaults::Reach(SaveStage::BackupMoved, _filePath);
    const int mark = _modifier.exchange(0);
    if (mark >= 0) {
        Writer writer;
        {
            std::lock_guard lock(_spinLock);
            writer = _pendingWrite;
        }
        // A save of an empty archive leaves no file, as a cleared one.
        if (writer) engine::File::WriteAtomic(_filePath, writer);
    } else {
        fs::remove(_filePath);
    }
    ObjectArchiveFaults::Reach(SaveStage::BeforeBackupDelete, _filePath);
    fs::remove(_tempPath);
}

template <typename T>
void BasicObjectArchive<T>::Clear() {
    _memoryValue.reset();
    _originValue.reset();
    {
        std::lock_guard lock(_spinLock);
        _pendingWrite = nullptr;
    }
    if (_saving) {
        _modifier.store(-1);
    } else {
        std::filesystem::remove(_filePath);
    }
}

template <typename T>
std::optional<T> BasicObjectArchive<T>::Value() const {
    if (!_originValue) return std::nullopt;
    return CloneInstance(*_originValue);
}

template <typename T>
T BasicObjectArchive<T>::CloneInstance(const T& value) const {
    if constexpr (SelfCloning<T>) {
        return T(value.Clone());
    } else {
        return Clone(value);
    }
}

template <typename T>
void BasicObjectArchive<T>::Dispose() {
    _isDisposed = true;
    OnDisposed();
}

template <typename T>
std::optional<T> BasicObjectArchive<T>::TryRead(const std::filesystem::path& path) {
    try {
        return DeserializeObject(path);
    } catch (...) {
        return std::nullopt;
    }
}

template <typename T>
std::any BasicObjectArchive<T>::LoadingOnBackground() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool hadBackup = fs::exists(_tempPath, ec);
    if (fs::exists(_filePath, ec)) {
        if (auto value = TryRead(_filePath)) {
            if (hadBackup) fs::remove(_tempPath, ec);
            return std::any(std::move(*value));
        }
    }
    if (!hadBackup) return {};
    auto backup = TryRead(_tempPath);
    if (!backup) return {};
    if (fs::exists(_filePath)) fs::remove(_filePath);
    fs::rename(_tempPath, _filePath);
    return std::any(std::move(*backup));
}

template <typename T>
void BasicObjectArchive<T>::PostLoading(std::any result) {
    if (auto* value = std::any_cast<T>(&result)) {
        _memoryValue = std::make_shared<T>(std::move(*value));
        _originValue = _memoryValue;
    }
}

template <typename T>
typename BasicObjectArchive<T>::Writer BasicObjectArchive<T>::PrepareWrite(const T& value) {
    auto copy = std::make_shared<const T>(CloneInstance(value));
    // `this` is safe: a writer runs only inside the save loop, which holds
    // the archive; holding it here as well would keep it alive for ever.
    return [this, copy](const std::filesystem::path& filePath) { ObjectSerialize(filePath, *copy); };
}

template <typename T>
void BasicObjectArchive<T>::LogSaveFailure(std::exception_ptr failure) const {
    engine::Debug::LogError("Failed to save archive " + _filePath.string() + ": " +
                            engine::Debug::DescribeException(failure));
}

}  // namespace Plinthar::Archive
