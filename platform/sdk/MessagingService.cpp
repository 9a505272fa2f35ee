#include "platform/sdk/MessagingService.h"

namespace platform::sdk {
namespace {

struct State {
    engine::Event<const std::string&> token;
    engine::Event<const RemoteMessage&> message;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

engine::Event<const std::string&>& MessagingService::OnTokenReceived() { return S().token; }
engine::Event<const RemoteMessage&>& MessagingService::OnMessageReceived() { return S().message; }

void MessagingService::DeliverToken(const std::string& token) {
    S().token.Invoke(token);
}

void MessagingService::DeliverMessage(const RemoteMessage& message) {
    S().message.Invoke(message);
}

void MessagingService::Reset() {
    S().token.Clear();
    S().message.Clear();
}

}  // namespace platform::sdk
