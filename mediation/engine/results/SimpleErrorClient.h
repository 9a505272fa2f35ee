/*
 * Defines two error records with the same fields and text layout but no inheritance between them,
 * so a dynamic_cast can tell an unrewarded show from a plain error.
 */
#pragma once
#include <memory>
#include <string>

#include "mediation/engine/results/IAdErrorClient.h"
#include "mediation/engine/results/MediationError.h"

namespace Tarnwick::Core {

// A code and a message, written "40001:<ByTimeout>".
class SimpleErrorClient : public IAdErrorClient {
public:
    SimpleErrorClient(int errorCode, std::string errorMsg) : _errorCode(errorCode), _errorMsg(std::move(errorMsg)) {}
    // The enumerator's number becomes the code and its name the message. `Core::` is needed
    // because the member ToString hides the namespace function inside the class.
    explicit SimpleErrorClient(MediationError error)
        : SimpleErrorClient(static_cast<int>(error), Core::ToString(error)) {}

    int GetCode() const override { return _errorCode; }
    std::string GetMessage() const override { return _errorMsg; }
    std::string ToString() const override;

    // (-1, "destroyed") and (-1, "ad client create failure"), shared.
    static const std::shared_ptr<const SimpleErrorClient>& DestroyedErrorClient();
    static const std::shared_ptr<const SimpleErrorClient>& AdClientCreateFailureErrorClient();

private:
    // Neither field changes after construction, which lets one instance be shared through pointers
    // to const.
    int _errorCode;
    std::string _errorMsg;
};

// A shown ad that closed without granting its reward.
class ShowNotRewardedErrorClient : public IAdErrorClient {
public:
    ShowNotRewardedErrorClient(int errorCode, std::string errorMsg)
        : _errorCode(errorCode), _errorMsg(std::move(errorMsg)) {}
    explicit ShowNotRewardedErrorClient(MediationError error)
        : ShowNotRewardedErrorClient(static_cast<int>(error), Core::ToString(error)) {}

    int GetCode() const override { return _errorCode; }
    std::string GetMessage() const override { return _errorMsg; }
    std::string ToString() const override;

private:
    int _errorCode;
    std::string _errorMsg;
};

}  // namespace Tarnwick::Core
