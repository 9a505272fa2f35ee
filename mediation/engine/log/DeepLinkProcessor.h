#pragma once
#include <string>

namespace Tarnwick::Core {

// The launch deep link that forces the mediation log on:
// "debug-bridge://...?log=1".
class DeepLinkProcessor {
public:
    static constexpr const char* DeepLinkUrlScheme = "debug-bridge";

    // Once, when the mediation core is made: writes the launch URL (its
    // query values masked) to the engine log; in a test package a
    // "debug-bridge" link with log=1 forces the log on, elsewhere one line
    // says the link was ignored, since a release build's log is not for
    // anyone outside to switch on.
    static void OnLaunch(bool testMode);
    // The URL with each query value masked; a text without a query as it is.
    static std::string MaskQueryValues(const std::string& url);
};

}  // namespace Tarnwick::Core
