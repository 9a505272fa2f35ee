#pragma once
#include <memory>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "core/io/ILogger.h"
#include "engine/core/Format.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {

// The mediation's logger: lines go to the Android log as "Mediation::<tag>",
// only while the log is shown (debug mode, or forced by the debugger).
// Device, advertising, user pseudo and installation ids never appear in the
// clear: each id handed to MaskIdentifier is masked in every line after.
// Safe from any thread.
class L {
public:
    static constexpr const char* BaseTag = "Mediation";
    static constexpr const char* Separator = "::";
    static constexpr const char* Tag = "ads";
    static constexpr const char* Tag2 = "d";
    static constexpr const char* TAG_E = "e";

    // Built once, at first use.
    static Plinthar::IO::ILogger& Logger();
    static bool ShowLog();

    static void D(const std::string& msg);
    static void I(const std::string& msg);
    static void W(const std::string& msg);
    static void E(const std::string& msg);

    // The ad-event trace line. A value of 0 or less is the unit's configured
    // eCPM when the unit is given.
    static void Do(const std::string& action, const std::string& behavior, const Api::RequestParameter* reqParam,
                   const Api::AdParameter* adParam = nullptr, double value = 0,
                   const Tarnwick::Api::AdValue* adValue = nullptr, const IAdErrorClient* errorClient = nullptr);
    // The text of that line, also when the log is not shown.
    static std::string DoText(const std::string& action, const std::string& behavior,
                              const Api::RequestParameter* reqParam, const Api::AdParameter* adParam = nullptr,
                              double value = 0, const Tarnwick::Api::AdValue* adValue = nullptr,
                              const IAdErrorClient* errorClient = nullptr);

    // From now on every occurrence of `identifier` in a line is written
    // masked (its first two and last two characters kept). Ids of fewer
    // than four characters are not taken: they would mask ordinary words.
    static void MaskIdentifier(const std::string& identifier);
    static std::string MaskIdentifiers(std::string text);

    // No ids kept (a new run).
    static void Reset();
};

}  // namespace Tarnwick::Core
