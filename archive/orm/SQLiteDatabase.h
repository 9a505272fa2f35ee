#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;

namespace Plinthar::Archive::Orm {

class SQLiteConnection;

// One database file, shared by every connection made for its path and open
// flags (DatabasePool), and opened when it is first used. Its lock runs the
// statements on it one at a time; its queue runs the asynchronous jobs on it
// on the thread pool one after another, in the order they were asked for,
// so a read asked for after a write sees it.
class SQLiteDatabase : public std::enable_shared_from_this<SQLiteDatabase> {
public:
    // How long a statement waits for another process's lock on the file.
    static constexpr int BusyTimeoutMs = 3000;

    SQLiteDatabase(std::string path, int openFlags);
    ~SQLiteDatabase();
    SQLiteDatabase(const SQLiteDatabase&) = delete;
    SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

    const std::string& Path() const { return _path; }
    int OpenFlags() const { return _openFlags; }
    bool IsOpen() const;

    // Closes the file once the statement running on it has ended. A later
    // use opens the file again, so a job still queued never writes to a
    // file that has been closed under it.
    void Close();

    // Queues `job` behind every job queued before it; a pool worker runs
    // them in turn. The job must not throw. The database stays alive until
    // its queue has run, even past the end of the process's other owners.
    void Post(std::function<void()> job);

private:
    friend class SQLiteConnection;
    // Under _lock.
    sqlite3* OpenLocked();
    void CloseLocked();
    void Drain();

    const std::string _path;
    const int _openFlags;
    mutable std::mutex _lock;
    sqlite3* _handle = nullptr;

    std::mutex _queueMutex;
    std::deque<std::function<void()>> _queue;
    bool _draining = false;
};

}  // namespace Plinthar::Archive::Orm
