// Stored preferences read from a file (and from its backup when the file
// does not read), in a folder of the harness's own in memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("quillmarsh_fuzz_prefs_" + std::to_string(::getpid()));
        fs::create_directories(f);
        engine::AppInfo::SetPersistentDataPath(f.string());
        engine::Debug::SetEcho(false);
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Odd first byte: the file is missing and only the backup holds the text.
    const bool backupOnly = size > 0 && (data[0] & 1);
    std::error_code ec;
    fs::remove(folder / "prefs.json", ec);
    fs::remove(folder / "prefs.json.bak", ec);
    engine::File::WriteAtomic(folder / (backupOnly ? "prefs.json.bak" : "prefs.json"), text);
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::GetInt("privacyIsAgreed", 1);
    engine::PlayerPrefs::GetFloat("volume");
    engine::PlayerPrefs::GetString("name");
    engine::PlayerPrefs::HasKey("");
    return 0;
}
