#pragma once
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Linux, Android, IOS };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the running app and its folders, as the engine reports them.
// Folders are UTF-8 paths without a trailing slash. Safe from any thread.
class AppInfo {
public:
    // The package identifier; "com.quillmarsh.wordsearch" unless set (--app-id).
    static std::string Identifier();
    static void SetIdentifier(std::string identifier);

    static std::string Version();
    static void SetVersion(std::string version);
    // The store's build number; 1 unless set.
    static int VersionCode();
    static void SetVersionCode(int versionCode);
    // How the device reaches the internet; a local network unless set.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // The device's model and the operating system's name and version, as
    // the machine reports them (never empty) unless set.
    static std::string DeviceModel();
    static void SetDeviceModel(std::string model);
    static std::string OperatingSystem();
    static void SetOperatingSystem(std::string description);

    // Linux here. Tests set Android to run the Android roads of the game
    // against the bridge's stand-ins.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);

    // Where saves and preferences live: the folder set by the app (from
    // --data-dir), else $XDG_DATA_HOME/quillmarsh, else
    // ~/.local/share/quillmarsh. Created when first asked for.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // Scratch space that may be wiped: "cache" in a data folder set by the
    // app, else $XDG_CACHE_HOME/quillmarsh, else ~/.cache/quillmarsh.
    // Created when first asked for.
    static std::string TemporaryCachePath();

    // The game's read-only content; unless set, found from the running
    // program: ../share/quillmarsh/assets beside its folder, else assets/ in it.
    static std::string AssetsPath();
    static void SetAssetsPath(const std::string& path);
    // AssetsPath() + "/StreamingAssets".
    static std::string StreamingAssetsPath();

    // The game's own start-up arguments, in order (one-dash pairs such as
    // "-mode" "d"); the engine's options are not among them.
    static std::vector<std::string> StartupArguments();
    static void SetStartupArguments(std::vector<std::string> arguments);
    // The URL the app was launched with (a deep link): the value after the
    // start-up argument "-launchUrl"; empty when there is none.
    static std::string AbsoluteURL();

    // Back to the defaults above (tests).
    static void Reset();
};

}  // namespace engine
