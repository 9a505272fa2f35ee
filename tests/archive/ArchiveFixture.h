#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "archive/IObjectArchiveDelegate.h"
#include "archive/object/JsonCodec.h"
#include "engine/core/File.h"
#include "engine/core/Record.h"
#include "engine/tasks/Task.h"
#include "support/PlayerFixture.h"

namespace qmtest {

// A player test on a fresh archive registry (built-in creators only, nothing
// cached, no fault hooks) over a temporary data folder.
class ArchiveTest : public PlayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // "ObjectFiles"/name in the data folder.
    std::filesystem::path ObjectFile(const std::string& name) const;
    template <typename T>
    void Await(const engine::Task<T>& task) {
        ASSERT_TRUE(RunUntilCompleted(task)) << "the task never completed";
    }

    TempDir data_;
};

// A record with one of each kind of field the archives store.
struct Profile {
    std::string Name;
    int Level = 0;
    double Score = 0;
    bool Vip = false;
    std::vector<int> Levels;
    std::map<std::string, int> Stars;
    std::optional<std::string> Note;
    QM_FIELDS(Profile, Name, Level, Score, Vip, Levels, Stars, Note)
    bool operator==(const Profile&) const = default;
};

Profile SampleProfile();

// The experiments' install record.
struct InstallMeta {
    std::string installVersion;
    QM_FIELDS(InstallMeta, installVersion)
    bool operator==(const InstallMeta&) const = default;
};

// Holds the first thread that runs its hook until the gate opens, so a test
// can act while a read or write is under way. Opens itself when it goes.
class Gate {
public:
    ~Gate() { Open(); }
    std::function<void()> Hook() {
        return [this] {
            if (!first_.exchange(false)) return;
            entered_.set_value();
            opened_.wait();
        };
    }
    // Until a thread is held.
    void WaitEntered() { entered_.get_future().wait(); }
    void Open() {
        if (!open_.exchange(true)) gate_.set_value();
    }

private:
    std::atomic<bool> first_{true};
    std::atomic<bool> open_{false};
    std::promise<void> entered_;
    std::promise<void> gate_;
    std::shared_future<void> opened_ = gate_.get_future().share();
};

// A custom kind's file format (JSON) that counts and records what it does;
// its hooks run on the thread that reads or writes.
template <typename T>
class RecordingDelegate : public Plinthar::Archive::IObjectArchiveDelegate<T> {
public:
    std::atomic<int> Reads{0};
    std::atomic<int> Writes{0};
    // Writes that fail half-way, leaving a torn file behind them.
    std::atomic<bool> FailWrites{false};
    std::function<void()> BeforeRead;
    std::function<void()> BeforeWrite;

    std::vector<T> Written() const {
        std::lock_guard lock(mutex_);
        return written_;
    }

    void ObjectSerialize(const std::filesystem::path& filePath, const T& data) override {
        ++Writes;
        if (BeforeWrite) BeforeWrite();
        auto text = Plinthar::Archive::JsonCodec::Encode(data);
        if (FailWrites) {
            engine::File::WriteAllText(filePath, text.substr(0, text.size() / 2));
            throw std::runtime_error("device full");
        }
        engine::File::WriteAllText(filePath, text);
        std::lock_guard lock(mutex_);
        written_.push_back(data);
    }
    std::optional<T> DeserializeObject(const std::filesystem::path& filePath) override {
        ++Reads;
        if (BeforeRead) BeforeRead();
        return Plinthar::Archive::JsonCodec::Decode<T>(engine::File::ReadAllText(filePath));
    }

private:
    mutable std::mutex mutex_;
    std::vector<T> written_;
};

// The message of the E that `fn` throws; "no error" when it throws none.
template <typename E, typename F>
std::string ErrorOf(F&& fn) {
    try {
        fn();
    } catch (const E& e) {
        return e.what();
    }
    return "no error";
}

// How many lines of `type` in `log` contain `fragment`.
int LinesOf(const LogCapture& log, const std::string& fragment, engine::LogType type);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

}  // namespace qmtest
