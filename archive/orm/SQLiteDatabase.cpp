#include "archive/orm/SQLiteDatabase.h"

#include <sqlite3.h>

#include <utility>

#include "archive/orm/SQLiteException.h"
#include "engine/tasks/ThreadPool.h"

namespace Plinthar::Archive::Orm {

SQLiteDatabase::SQLiteDatabase(std::string path, int openFlags) : _path(std::move(path)), _openFlags(openFlags) {}

SQLiteDatabase::~SQLiteDatabase() { CloseLocked(); }

bool SQLiteDatabase::IsOpen() const {
    std::lock_guard lock(_lock);
    return _handle != nullptr;
}

void SQLiteDatabase::Close() {
    std::lock_guard lock(_lock);
    CloseLocked();
}

sqlite3* SQLiteDatabase::OpenLocked() {
    if (_handle) return _handle;
    sqlite3* handle = nullptr;
    int result = sqlite3_open_v2(_path.c_str(), &handle, _openFlags, nullptr);
    if (result != SQLITE_OK) {
        auto failure = SQLiteException::From(handle, result);
        sqlite3_close_v2(handle);
        throw SQLiteException(failure.Result(), std::string(failure.what()) + ": " + _path);
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, BusyTimeoutMs);
    _handle = handle;
    return _handle;
}

void SQLiteDatabase::CloseLocked() {
    // Every statement is finalized by the job that made it, so this closes
    // at once.
    if (_handle) sqlite3_close_v2(_handle);
    _handle = nullptr;
}

void SQLiteDatabase::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_queueMutex);
        _queue.push_back(std::move(job));
        if (_draining) return;
        _draining = true;
    }
    // Outside the queue's lock: at exit the pool runs a job on the caller.
    engine::ThreadPool::Instance().Run([self = shared_from_this()] { self->Drain(); });
}

void SQLiteDatabase::Drain() {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(_queueMutex);
            if (_queue.empty()) {
                _draining = false;
                return;
            }
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        job();
    }
}

}  // namespace Plinthar::Archive::Orm
