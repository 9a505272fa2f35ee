#include "support/PlayerFixture.h"

#include <atomic>
#include <random>

#include <unistd.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace qmtest {

LogCapture::LogCapture() {
    handle_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& text) {
        lines_.push_back({type, text});
    });
}

LogCapture::~LogCapture() { engine::Debug::RemoveListener(handle_); }

int LogCapture::Count(engine::LogType type) const {
    int n = 0;
    for (auto& l : lines_) n += l.type == type ? 1 : 0;
    return n;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (auto& l : lines_) {
        if (l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    std::random_device rd;
    for (;;) {
        auto name = "qmtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                    std::to_string(rd() % 100000);
        path_ = base / name;
        std::error_code ec;
        if (std::filesystem::create_directory(path_, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// The scene hooks itself into the player again after the player's reset;
// at the end its objects go while the player still runs. Stored preferences
// follow each test's data folder, and nothing of one test is written into
// the next one's (or a removed) folder.
void PlayerTest::SetUp() {
    engine::Player::Instance().Reset();
    engine::Scene::Instance().Reset();
    engine::Input::Reset();
    engine::PlayerPrefs::Reload();
}

void PlayerTest::TearDown() {
    engine::SettleBackgroundWork();
    engine::Input::Reset();
    engine::Scene::Instance().Reset();
    engine::Player::Instance().Reset();
    engine::PlayerPrefs::Reload();
}

}  // namespace qmtest
