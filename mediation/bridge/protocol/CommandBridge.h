#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Tarnwick::Plugins2::Protocol {

// The text channel to and from the native plug-in: commands written as
// "zt://cmd/<command>?<query>". A bridge without a native side answers only
// the loopback probe; an answer of none is Java's null.
class CommandBridge {
public:
    static constexpr const char* CommandLoopback = "loopback";
    // How much of a command the log keeps.
    static constexpr int LoggedCommandLength = 200;

    virtual ~CommandBridge() = default;

    std::optional<std::string> SendCmdToNative(const std::string& command);
    std::optional<std::string> SendCmdToGamehost(const std::string& cmd);

    // Runs one command from the native side, on the thread it came on, and
    // answers it. The peer is the app's own plug-in, but what arrives is
    // still checked: only "zt://cmd/..." with a known path does anything; any
    // other text, and a known path with a missing or malformed parameter,
    // answers none and changes nothing (with one warning). The
    // monitor-mode command with a bad "type" fails with
    // "Please check <command> for type.". Native events that do not read
    // end their command with the event "lib_temp_zt_native_event_exception",
    // or in test mode with std::invalid_argument.
    static std::optional<std::string> ExecuteCmdFromNative(const std::string& command);

    // Characters [startIndex, endIndex) of the text (UTF-16 units, cut at
    // its end); empty unless the text is non-empty and startIndex is below
    // both endIndex and its length.
    static std::string GetRange(const std::string& text, int startIndex, int endIndex);
    // The last n characters, or the whole text when it is no longer.
    static std::string GetLastNChars(const std::string& text, int n);
    // A command as the log shows it: its first LoggedCommandLength
    // characters, then "…".
    static std::string CutForLog(const std::string& text);

protected:
    virtual std::optional<std::string> OnSendCmdToNative(const std::string& cmd);
    virtual std::optional<std::string> OnSendCmdToGamehost(const std::string& cmd);
};

// One native message and its answer.
using MessageBridge = std::function<std::optional<std::string>(const std::string& message)>;

}  // namespace Tarnwick::Plugins2::Protocol
