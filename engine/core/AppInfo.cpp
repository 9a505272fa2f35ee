#include "engine/core/AppInfo.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

#include <pwd.h>
#include <sys/utsname.h>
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
    std::string version = "1.1.6";
    int versionCode = 1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    RuntimePlatform platform = RuntimePlatform::Linux;
    std::optional<fs::path> dataDir;  // set by the app
    std::string assets = DefaultAssetsPath();
    std::vector<std::string> arguments;
    std::optional<std::string> deviceModel;
    std::optional<std::string> operatingSystem;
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

// HOME when it is an absolute path; a relative one would put the data
// under whatever folder the game was started from, so the account's own
// home is taken instead.
fs::path Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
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

// The first line of a small system file, without surrounding blanks; empty
// when it cannot be read.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

std::string MachineModel() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!model.empty()) return model;
    utsname names{};
    if (::uname(&names) == 0 && names.machine[0] != '\0') return names.machine;
    return "Linux PC";
}

// "Linux 6.1.0-13-amd64 Debian GNU/Linux 12 (bookworm)": the kernel's name
// and release, then the distribution's own name for itself when it has one.
std::string MachineSystem() {
    std::string text = "Linux";
    utsname names{};
    if (::uname(&names) == 0) text = std::string(names.sysname) + " " + names.release;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string name = line.substr(12);
        if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'')) name = name.substr(1, name.size() - 2);
        if (!name.empty()) text += " " + name;
        break;
    }
    return text;
}

}  // namespace

std::string AppInfo::DeviceModel() {
    std::lock_guard lock(Mutex());
    auto& s = S();
    if (!s.deviceModel) s.deviceModel = MachineModel();
    return *s.deviceModel;
}

void AppInfo::SetDeviceModel(std::string model) {
    std::lock_guard lock(Mutex());
    S().deviceModel = std::move(model);
}

std::string AppInfo::OperatingSystem() {
    std::lock_guard lock(Mutex());
    auto& s = S();
    if (!s.operatingSystem) s.operatingSystem = MachineSystem();
    return *s.operatingSystem;
}

void AppInfo::SetOperatingSystem(std::string description) {
    std::lock_guard lock(Mutex());
    S().operatingSystem = std::move(description);
}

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

std::string AppInfo::AbsoluteURL() {
    std::lock_guard lock(Mutex());
    const auto& words = S().arguments;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == "-launchUrl") return words[i + 1];
    }
    return {};
}

void AppInfo::Reset() {
    std::lock_guard lock(Mutex());
    S() = State{};
}

}  // namespace engine
