#include "mediation/bridge/protocol/CommandBridge.h"

#include "mediation/engine/log/L.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Plugins2::Protocol {

std::optional<std::string> CommandBridge::SendCmdToNative(const std::string& command) {
    Core::L::D(engine::Format("CommandBridge -> Gamehost send message to {0}, command = [{1}]",
                              Core::Utils2::RunningPlatformName(), command));
    return OnSendCmdToNative(command);
}

std::optional<std::string> CommandBridge::SendCmdToGamehost(const std::string& cmd) {
    Core::L::D(engine::Format("CommandBridge -> {0} send message to Gamehost , command = [{1}]",
                              Core::Utils2::RunningPlatformName(), cmd));
    return OnSendCmdToGamehost(cmd);
}

std::optional<std::string> CommandBridge::OnSendCmdToNative(const std::string& cmd) {
    if (cmd == CommandLoopback) return cmd;
    return std::nullopt;
}

std::optional<std::string> CommandBridge::OnSendCmdToGamehost(const std::string& cmd) {
    if (cmd == CommandLoopback) return cmd;
    return std::nullopt;
}

}  // namespace Tarnwick::Plugins2::Protocol
