#pragma once

namespace platform::android {

// The consent package's Android class, as a stand-in:
//   "com.pellucid.TcfManager"  GetTcString: the stored preference
//                              "IABTCF_TCString", or null when absent
class ConsentClasses {
public:
    static constexpr const char* TcfManager = "com.pellucid.TcfManager";
    static constexpr const char* TcStringKey = "IABTCF_TCString";

    // Registers the class when it is not registered yet.
    static void Install();
};

}  // namespace platform::android
