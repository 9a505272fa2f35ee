/*
 * Hands each message to the engine console unchanged; the overloads with a context ignore it.
 */
#include "game/common/TapDebug.h"

void TapDebug::Log(std::string_view message) { engine::Debug::Log(message); }

void TapDebug::Log(std::string_view message, const engine::Object* context) {
    (void)context;
    // A null context still picks this overload, so such a message also comes out as an error.
    engine::Debug::LogError(message);
}

void TapDebug::LogError(std::string_view message) { engine::Debug::LogError(message); }

void TapDebug::LogError(std::string_view message, const engine::Object* context) {
    (void)context;
    engine::Debug::LogError(message);
}

void TapDebug::LogWarning(std::string_view message) { engine::Debug::LogWarning(message); }

void TapDebug::LogWarning(std::string_view message, const engine::Object* context) {
    (void)context;
    engine::Debug::LogWarning(message);
}
