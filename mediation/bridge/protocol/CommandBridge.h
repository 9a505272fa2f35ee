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

    virtual ~CommandBridge() = default;

    std::optional<std::string> SendCmdToNative(const std::string& command);
    std::optional<std::string> SendCmdToGamehost(const std::string& cmd);

protected:
    virtual std::optional<std::string> OnSendCmdToNative(const std::string& cmd);
    virtual std::optional<std::string> OnSendCmdToGamehost(const std::string& cmd);
};

// One native message and its answer.
using MessageBridge = std::function<std::optional<std::string>(const std::string& message)>;

}  // namespace Tarnwick::Plugins2::Protocol
