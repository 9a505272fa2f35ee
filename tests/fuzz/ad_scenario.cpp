// The ad plug-in's scenario file, which a tester writes by hand: any text
// reads or fails with a message that names where, and never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/android/adplugin/AdPluginScenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::android::AdPluginScenario;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto scenario = AdPluginScenario::Parse(text);
        // What the plug-in asks of every scenario it answers from.
        (void)scenario.PlatformInit(50002);
        (void)scenario.UnitFor("u1", 50001);
    } catch (const platform::android::AdPluginScenarioError& e) {
        if (std::string_view(e.what()).empty()) __builtin_trap();
    }
    return 0;
}
