#include "platform/system/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/Utf8.h"

extern char** environ;

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> urls;
    bool launch = false;
    std::string program = "xdg-open";
    std::vector<pid_t> children;
};

State& S() {
    static State state;
    return state;
}

// Collects openers that have ended, so none lingers as a zombie; with
// `wait`, waits for all of them.
void Reap(State& s, bool wait) {
    for (auto it = s.children.begin(); it != s.children.end();) {
        int status = 0;
        if (::waitpid(*it, &status, wait ? 0 : WNOHANG) == 0) {
            ++it;
        } else {
            it = s.children.erase(it);
        }
    }
}

// The opener with the address as its only argument and no input or
// output of ours; a failure is logged, never thrown (the caller does not
// look at the answer).
void Launch(State& s, const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = s.program;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        engine::Debug::LogWarning("UrlOpener: cannot start " + program + " (" + std::strerror(rc) + "); the address is not opened");
        return;
    }
    s.children.push_back(pid);
}

// The address as the log shows it: a mail's subject and body (the player's
// id among them) stay out.
std::string Shown(const std::string& url) {
    const bool mail = engine::Utf8::ToLower(url.substr(0, 7)) == "mailto:";
    return mail ? url.substr(0, url.find('?')) : url.substr(0, 300);
}

}  // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    const std::string scheme = engine::Utf8::ToLower(url.substr(0, colon));
    const bool web = (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
    const bool mail = scheme == "mailto" && url.size() > colon + 1;
    if (!web && !mail) return false;
    // One address: nothing the opener could take for a second argument or
    // a line of its own.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

void UrlOpener::OpenURL(const std::string& url) {
    std::lock_guard lock(S().mutex);
    State& s = S();
    s.urls.push_back(url);
    if (!s.launch) {
        engine::Debug::Log("UrlOpener: noted " + Shown(url) + " (nothing is opened without a window)");
        return;
    }
    Reap(s, false);
    if (!IsOpenable(url)) {
        engine::Debug::LogWarning("UrlOpener: only whole http, https and mailto addresses are opened; this one is only recorded");
        return;
    }
    engine::Debug::Log("UrlOpener: opening " + Shown(url));
    Launch(s, url);
}

void UrlOpener::SetLaunching(bool launch) {
    std::lock_guard lock(S().mutex);
    S().launch = launch;
}

void UrlOpener::SetProgram(std::string program) {
    std::lock_guard lock(S().mutex);
    S().program = std::move(program);
}

std::vector<std::string> UrlOpener::OpenedUrls() {
    std::lock_guard lock(S().mutex);
    return S().urls;
}

void UrlOpener::Reset() {
    std::lock_guard lock(S().mutex);
    Reap(S(), true);
    S().urls.clear();
    S().launch = false;
    S().program = "xdg-open";
}

}  // namespace platform
