/*
 * Registers a Java class whose methods note their name and arguments in a shared call list and
 * then answer. Methods that start a vibration also write a log line and return true, while the two
 * capability queries return flags that can be set at any time. A mutex guards the list and the
 * flags are atomic, so bridge calls and the accessors may run on different threads.
 */
#include "platform/android/VibrateClient.h"

#include <atomic>
#include <mutex>
#include <sstream>

#include "platform/native/AndroidLog.h"

namespace platform::android {
namespace {

constexpr int kDebugPriority = 3;  // android.util.Log.DEBUG
constexpr const char* kTag = "VibrateClient";

std::mutex gMutex;
std::vector<JavaCall> gCalls;
// The flags are read when a query is called, not when the class is registered, so a change after
// Register takes effect at once.
std::atomic<bool> gHasVibrator{true};
std::atomic<bool> gHasAmplitudeControl{true};

// Takes the lock itself, so it must not be called with gMutex held.
void Record(const char* method, JavaArgs args) {
    std::lock_guard lock(gMutex);
    gCalls.push_back({JavaCallKind::Static, VibrateClient::ClassName, method, std::move(args)});
}

// Puts the separator before each value but the first: {0, 100, 50} becomes "[0, 100, 50]" and an
// empty list "[]".
template <typename T>
std::string Join(const std::vector<T>& values) {
    std::ostringstream out;
    out << '[';
    for (std::size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
    out << ']';
    return out.str();
}

// One line per vibration.
bool Vibrated(const std::string& what) {
    native::AndroidLog::Println(kDebugPriority, kTag, what);
    return true;
}

}  // namespace

void VibrateClient::Register() {
    auto cls = AndroidBridge::RegisterClass(ClassName);
    cls->Method("HapticFeedback", [](std::int32_t mode) {
        Record("HapticFeedback", {mode});
        return Vibrated("HapticFeedback mode=" + std::to_string(mode));
    });
    cls->Method("CheckVibrator", [] {
        Record("CheckVibrator", {});
        return gHasVibrator.load();
    });
    cls->Method("hasAmplitudeControl", [] {
        Record("hasAmplitudeControl", {});
        return gHasAmplitudeControl.load();
    });
    cls->Method("Vibrate", [](std::int64_t milliseconds) {
        Record("Vibrate", {milliseconds});
        return Vibrated("Vibrate " + std::to_string(milliseconds) + "ms");
    });
    cls->Method("VibrateOneShot", [](std::int64_t milliseconds, std::int32_t amplitude) {
        Record("VibrateOneShot", {milliseconds, amplitude});
        return Vibrated("VibrateOneShot " + std::to_string(milliseconds) + "ms amplitude=" + std::to_string(amplitude));
    });
    cls->Method("VibratePattern", [](std::vector<std::int64_t> timings, std::int32_t repeat) {
        Record("VibratePattern", {timings, repeat});
        return Vibrated("VibratePattern timings=" + Join(timings) + " repeat=" + std::to_string(repeat));
    });
    // Shares its name with the method above and differs by the amplitudes argument. Both are
    // recorded as "VibratePattern", so the number of recorded arguments, two or three, tells them
    // apart.
    cls->Method("VibratePattern",
                [](std::vector<std::int64_t> timings, std::vector<std::int32_t> amplitudes, std::int32_t repeat) {
                    Record("VibratePattern", {timings, amplitudes, repeat});
                    return Vibrated("VibratePattern timings=" + Join(timings) + " amplitudes=" + Join(amplitudes) +
                                    " repeat=" + std::to_string(repeat));
                });
    cls->Method("VibratePredefined", [](std::int32_t effect) {
        Record("VibratePredefined", {effect});
        return Vibrated("VibratePredefined effect=" + std::to_string(effect));
    });
    // Recorded without a log line, since it starts no vibration.
    cls->Method("Cancel", [] { Record("Cancel", {}); });
}

void VibrateClient::SetHasVibrator(bool value) { gHasVibrator = value; }
void VibrateClient::SetHasAmplitudeControl(bool value) { gHasAmplitudeControl = value; }

std::vector<JavaCall> VibrateClient::Calls() {
    std::lock_guard lock(gMutex);
    return gCalls;
}

// Empties the call list; the two capability flags keep their values.
void VibrateClient::Clear() {
    std::lock_guard lock(gMutex);
    gCalls.clear();
}

}  // namespace platform::android
