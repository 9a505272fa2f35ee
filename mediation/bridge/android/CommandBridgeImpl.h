#pragma once
#include "mediation/bridge/protocol/CommandBridge.h"

namespace Tarnwick::Plugins2::Android {

// Commands to the plug-in ("Plugin_SendMessageToAndroid") and to the game
// through it ("Plugin_SendMessageToGamehost"); the answer is the plug-in's.
class CommandBridgeImpl : public Protocol::CommandBridge {
protected:
    std::optional<std::string> OnSendCmdToNative(const std::string& cmd) override;
    std::optional<std::string> OnSendCmdToGamehost(const std::string& cmd) override;
};

}  // namespace Tarnwick::Plugins2::Android
