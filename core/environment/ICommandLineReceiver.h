#pragma once
#include <string>
#include <vector>

namespace Plinthar::GameServices {

// Takes short commands that the run-mode switch does not handle itself.
class ICommandLineReceiver {
public:
    virtual ~ICommandLineReceiver() = default;
    // The command's words; true when handled.
    virtual bool OnReceiveCmd(const std::vector<std::string>& args) = 0;
};

}  // namespace Plinthar::GameServices
