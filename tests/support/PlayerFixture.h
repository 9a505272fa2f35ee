#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/tasks/Task.h"

namespace qmtest {

// Captures the engine console for the life of the object.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::LogType type;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    int Count(engine::LogType type) const;
    bool Contains(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    engine::EventHandle handle_;
};

// A temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A fresh player on a manual clock for every test: Step(dt) runs one frame.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    engine::Player& P() { return engine::Player::Instance(); }
    void Step(double seconds = 1.0 / 60.0) { P().Step(seconds); }
    void Frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Step(seconds);
    }
    // Runs frames until the task completes (work done on the thread pool
    // resumes there), for ten seconds at most; true when it did.
    template <typename T>
    bool RunUntilCompleted(const engine::Task<T>& task) {
        for (int i = 0; i < 10000 && !task.IsCompleted(); ++i) {
            Step();
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }
};

}  // namespace qmtest
