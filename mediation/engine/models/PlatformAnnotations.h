#pragma once
#include <array>
#include <optional>
#include <span>
#include <type_traits>

#include "mediation/api/Platform.h"

namespace Tarnwick::Core {

// What is declared about each ad network, as tables keyed by platform.

// The network's two match keys, Android's and iOS's.
struct MatchKeys {
    int Android = 0;
    int IOS = 0;
};

// Whether start-up waits for the network's initialisation callback before
// counting it as started.
struct PlatformConfiguration {
    bool InitSucceedRequired = false;
};

// A marker, without fields.
struct Protocol {};

template <typename A>
struct PlatformAnnotation {
    Tarnwick::Api::Platform Platform;
    A Value;
};

// Every network of the enumeration. Start-up waits for AppLovin's callback
// only: the mediation platform's units cannot load before it, and the tpx
// strategy is sent from it.
inline constexpr std::array<PlatformAnnotation<PlatformConfiguration>, 6> PlatformConfigurations{{
    {Tarnwick::Api::Platform::CoreFramework, {false}},
    {Tarnwick::Api::Platform::Facebook, {false}},
    {Tarnwick::Api::Platform::Admob, {false}},
    {Tarnwick::Api::Platform::Adx, {false}},
    {Tarnwick::Api::Platform::Applovin, {true}},
    {Tarnwick::Api::Platform::Aps, {false}},
}};

// No network of this build declares match keys or the protocol marker.
inline constexpr std::array<PlatformAnnotation<MatchKeys>, 0> PlatformMatchKeys{};
inline constexpr std::array<PlatformAnnotation<Protocol>, 0> PlatformProtocols{};

template <typename A>
constexpr std::span<const PlatformAnnotation<A>> AnnotationsOf() {
    if constexpr (std::is_same_v<A, PlatformConfiguration>) {
        return PlatformConfigurations;
    } else if constexpr (std::is_same_v<A, MatchKeys>) {
        return PlatformMatchKeys;
    } else {
        static_assert(std::is_same_v<A, Protocol>, "no such platform annotation");
        return PlatformProtocols;
    }
}

// The annotation of type A declared for `platform`; none for an undeclared
// one, or a number outside the enumeration.
template <typename A>
constexpr std::optional<A> GetAttributeOfType(Tarnwick::Api::Platform platform) {
    for (const auto& entry : AnnotationsOf<A>()) {
        if (entry.Platform == platform) return entry.Value;
    }
    return std::nullopt;
}

// PlatformConfiguration's flag; a platform without one (a number read from
// a configuration that this build does not know) is std::out_of_range
// "Don't found PlatformConfiguration Annotation for platform {0}".
bool IsInitSucceedRequired(Tarnwick::Api::Platform platform);

// (Android, iOS) of the match keys; (0, 0) without them.
MatchKeys GetMatchKeys(Tarnwick::Api::Platform platform);

}  // namespace Tarnwick::Core
