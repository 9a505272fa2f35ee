#include "engine/core/AppInfo.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/File.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "quillmarsh";

// The content beside the running program: "<prefix>/share/quillmarsh/assets"
// for a program in "<prefix>/bin", which is where an install puts it and
// where the build tree links the source's assets (every program of the build
// sits one folder below the build's top). Failing that, an "assets" folder
// next to the program.
std::string DefaultAssetsPath() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    const fs::path folder = program.parent_path();
    const fs::path shared = (folder / ".." / "share" / kFolderName / "assets").lexically_normal();
    if (fs::is_directory(shared, ec)) return shared.string();
    const fs::path beside = folder / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
    return shared.string();
}

struct State {
    std::string identifier = "com.quillmarsh.wordsearch";
    std::string version = "1.0.0";
    int versionCode = 1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    RuntimePlatform platform = RuntimePlatform::Linux;
    std::optional<fs::path> dataDir;  // set by the app
    std::string assets = DefaultAssetsPath();
    std::vector<std::string> arguments;
};

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
State& S() {
    static State s;
    return s;
}

std::string NoTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

fs::path Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    throw FileError("Cannot find the home folder for the app's data; pass --data-dir", {});
}

// An XDG base folder: the variable when it holds an absolute path (the XDG
// rule: relative ones are ignored), else the fallback under the home folder.
fs::path XdgBase(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v != nullptr && *v == '/') return v;
    return Home() / fallback;
}

// Made on every call, not once: a folder removed while the app runs (a
// player clearing data, a test) comes back before anything is written to it.
std::string MadeFolder(const fs::path& wanted) {
    std::error_code ec;
    fs::create_directories(wanted, ec);
    if (ec) throw FileError("Cannot create folder '" + wanted.string() + "': " + ec.message(), wanted);
    return NoTrailingSlash(wanted.string());
}

}  // namespace

std::string AppInfo::Identifier() {
    std::lock_guard lock(Mutex());
    return S().identifier;
}

void AppInfo::SetIdentifier(std::string identifier) {
    std::lock_guard lock(Mutex());
    S().identifier = std::move(identifier);
}

std::string AppInfo::Version() {
    std::lock_guard lock(Mutex());
    return S().version;
}

void AppInfo::SetVersion(std::string version) {
    std::lock_guard lock(Mutex());
    S().version = std::move(version);
}

int AppInfo::VersionCode() {
    std::lock_guard lock(Mutex());
    return S().versionCode;
}

void AppInfo::SetVersionCode(int versionCode) {
    std::lock_guard lock(Mutex());
    S().versionCode = versionCode;
}

NetworkReachability AppInfo::InternetReachability() {
    std::lock_guard lock(Mutex());
    return S().reachability;
}

void AppInfo::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lock(Mutex());
    S().reachability = reachability;
}

RuntimePlatform AppInfo::Platform() {
    std::lock_guard lock(Mutex());
    return S().platform;
}

void AppInfo::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(Mutex());
    S().platform = platform;
}

std::string AppInfo::PersistentDataPath() {
    std::lock_guard lock(Mutex());
    auto& s = S();
    return MadeFolder(s.dataDir ? *s.dataDir : XdgBase("XDG_DATA_HOME", ".local/share") / kFolderName);
}

void AppInfo::SetPersistentDataPath(const std::string& path) {
    // Made absolute now, so that a later change of working folder moves nothing.
    auto absolute = fs::absolute(path).lexically_normal();
    std::lock_guard lock(Mutex());
    S().dataDir = absolute;
}

std::string AppInfo::TemporaryCachePath() {
    std::lock_guard lock(Mutex());
    auto& s = S();
    return MadeFolder(s.dataDir ? *s.dataDir / "cache" : XdgBase("XDG_CACHE_HOME", ".cache") / kFolderName);
}

std::string AppInfo::AssetsPath() {
    std::lock_guard lock(Mutex());
    return NoTrailingSlash(S().assets);
}

void AppInfo::SetAssetsPath(const std::string& path) {
    std::lock_guard lock(Mutex());
    S().assets = path;
}

std::string AppInfo::StreamingAssetsPath() { return AssetsPath() + "/StreamingAssets"; }

std::vector<std::string> AppInfo::StartupArguments() {
    std::lock_guard lock(Mutex());
    return S().arguments;
}

void AppInfo::SetStartupArguments(std::vector<std::string> arguments) {
    std::lock_guard lock(Mutex());
    S().arguments = std::move(arguments);
}

void AppInfo::Reset() {
    std::lock_guard lock(Mutex());
    S() = State{};
}

}  // namespace engine
