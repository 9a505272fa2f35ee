#include "core/environment/AppRuntime.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Utf8.h"
#include "platform/native/RuntimeHandles.h"

namespace Plinthar::GameServices {
namespace {

struct State {
    std::atomic<bool> sandBoxEnable{false};
    std::mutex mutex;
    std::deque<std::shared_ptr<ICommandLineReceiver>> receivers;
    std::atomic<bool> installed{false};
    engine::Event<Environment, Environment> onChanged;
};

State& S() {
    static State s;
    return s;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The words of a command: runs of white space are one separator.
std::vector<std::string> Words(std::string_view command) {
    std::vector<std::string> words;
    std::string word;
    for (char c : command) {
        if (IsSpace(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

const char* ToString(Environment environment) {
    switch (environment) {
        case Environment::Debug: return "Debug";
        case Environment::SandBox: return "SandBox";
        case Environment::Production: return "Production";
    }
    return "Unknown";
}

bool AppRuntime::IsDebugPackage(std::string_view identifier) {
    using engine::Utf8;
    return identifier.empty() || Utf8::EndsWith(identifier, ".inner") || Utf8::EndsWith(identifier, ".test") ||
           identifier.find("DefaultCompany") != std::string_view::npos;
}

bool AppRuntime::IsDebugPackage() { return IsDebugPackage(engine::AppInfo::Identifier()); }

Environment AppRuntime::Current() {
    if (S().sandBoxEnable) return Environment::SandBox;
    return IsDebugPackage() ? Environment::Debug : Environment::Production;
}

void AppRuntime::SetSandboxEnable(bool enable) {
    if (S().sandBoxEnable == enable) return;
    auto before = Current();
    S().sandBoxEnable = enable;
    auto after = Current();
    S().onChanged.Invoke(before, after);
}

engine::Event<Environment, Environment>& AppRuntime::OnChangedEvent() { return S().onChanged; }

void AppRuntime::InjectCommandLineReceiver(std::shared_ptr<ICommandLineReceiver> receiver) {
    if (!receiver) return;
    std::lock_guard lock(S().mutex);
    S().receivers.push_back(std::move(receiver));
}

void AppRuntime::Install() {
    if (S().installed.exchange(true)) return;
    platform::native::RuntimeHandles::SetHandles([](const std::string& command) { return ExecuteCommand(command); });
}

bool AppRuntime::ExecuteCommand(std::string_view command) {
    if (command.empty()) {
        engine::Debug::Log("Command is empty.");
        return false;
    }
    auto words = Words(command);
    if (words.size() == 2 && (words[0] == "-mode" || words[0] == "--mode")) {
        const auto& mode = words[1];
        if (mode == "d") {
            if (IsDebugPackage()) SetSandboxEnable(false);
        } else if (mode == "s") {
            SetSandboxEnable(true);
        } else if (mode == "p") {
            if (!IsDebugPackage()) SetSandboxEnable(false);
        }
        return true;
    }
    std::deque<std::shared_ptr<ICommandLineReceiver>> receivers;
    {
        std::lock_guard lock(S().mutex);
        receivers = S().receivers;
    }
    for (auto& receiver : receivers) {
        if (receiver->OnReceiveCmd(words)) return true;
    }
    engine::Debug::LogWarning("Unrecognized command [" + std::string(command) + "].");
    return false;
}

void AppRuntime::Reset() {
    S().sandBoxEnable = false;
    {
        std::lock_guard lock(S().mutex);
        S().receivers.clear();
    }
    S().installed = false;
    S().onChanged.Clear();
    platform::native::RuntimeHandles::SetHandles(nullptr);
}

}  // namespace Plinthar::GameServices
