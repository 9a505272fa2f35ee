#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace platform::sdk {

// A push message as the messaging client hands it over. Everything in it
// comes from outside: the game keeps it as text.
struct RemoteMessage {
    struct NotificationPart {
        std::string Title;
        std::string Body;
        std::string Badge;  // as sent: not necessarily a number
    };
    std::string MessageId;
    std::optional<NotificationPart> Notification;  // none: a data-only message
    std::vector<std::pair<std::string, std::string>> Data;  // in the message's order
};

// How the client answers a token request: the token, a fault, a
// cancellation, or never.
enum class TokenOutcome { Token, Fault, Cancel, NoCompletion };

// Stands in for the Firebase messaging client: its registration-token and
// message events, raised on the delivering thread. Nothing arrives on its
// own here; tests and scripts deliver, from the main thread.
class MessagingService {
public:
    static constexpr const char* TestToken = "fMsgTestToken:APA91bStandInRegistrationToken0042";

    // Asks for the registration token; the task completes on a later frame
    // as the scripted outcome says (the test token unless told otherwise).
    // Main thread.
    static engine::Task<std::string> GetTokenAsync();
    // The outcome of the requests that follow (tests, scripts).
    static void SetTokenOutcome(TokenOutcome outcome, std::string token = TestToken);

    static engine::Event<const std::string&>& OnTokenReceived();
    static engine::Event<const RemoteMessage&>& OnMessageReceived();

    static void DeliverToken(const std::string& token);
    static void DeliverMessage(const RemoteMessage& message);

    // No subscribers, the test token again; a request left unanswered ends
    // cancelled, so that nothing waits on it for ever (tests).
    static void Reset();
};

}  // namespace platform::sdk
