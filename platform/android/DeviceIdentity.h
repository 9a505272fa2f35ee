#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::android {

// What identifies this device and this install to Android's own services,
// kept under "android/" in the data folder so that every stand-in that
// reports them reports the same values, from run to run. Safe from any thread.
class DeviceIdentity {
public:
    // The device's Android id: made on first use and kept.
    static std::string AndroidId();
    // The advertising id: made on first use and kept.
    static std::string AdvertisingId();
    // The install's first start and the last start whose version code
    // changed, in milliseconds since 1970.
    static std::int64_t FirstInstallTime();
    static std::int64_t LastUpdateTime();
    // Where they are kept: "android/" in the data folder.
    static std::filesystem::path Folder();
};

}  // namespace platform::android
