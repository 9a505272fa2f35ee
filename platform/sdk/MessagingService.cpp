/*
 * Keeps the messaging events and the scripted token answer in one shared state, used without a
 * lock. A token request is either posted to the main thread's dispatcher for its answer or parked
 * until Reset cancels it.
 */
#include "platform/sdk/MessagingService.h"

#include <stdexcept>

#include "engine/core/MainThreadDispatcher.h"

namespace platform::sdk {
namespace {

struct State {
    engine::Event<const std::string&> token;
    engine::Event<const RemoteMessage&> message;
    TokenOutcome outcome = TokenOutcome::Token;
    std::string answerToken = MessagingService::TestToken;
    std::vector<engine::TaskCompletionSource<std::string>> unanswered;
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

engine::Task<std::string> MessagingService::GetTokenAsync() {
    auto& s = S();
    engine::TaskCompletionSource<std::string> source;
    if (s.outcome == TokenOutcome::NoCompletion) {
        s.unanswered.push_back(source);
        return source.GetTask();
    }
    // The outcome and token are copied at the time of the request, so a later SetTokenOutcome
    // doesn't change an answer already posted. The source is copied too, and its copies complete
    // the same task.
    engine::MainThreadDispatcher::Instance().Post([source, outcome = s.outcome, token = s.answerToken]() mutable {
        switch (outcome) {
            case TokenOutcome::Token: source.TrySetResult(token); break;
            case TokenOutcome::Cancel: source.TrySetCanceled(); break;
            default:
                source.TrySetException(std::make_exception_ptr(std::runtime_error("messaging token unavailable")));
        }
    });
    return source.GetTask();
}

void MessagingService::SetTokenOutcome(TokenOutcome outcome, std::string token) {
    S().outcome = outcome;
    S().answerToken = std::move(token);
}

void MessagingService::Reset() {
    auto& s = S();
    s.token.Clear();
    s.message.Clear();
    s.outcome = TokenOutcome::Token;
    s.answerToken = TestToken;
    // Taken out of the state before cancelling: a waiter that resumes and asks again could
    // otherwise add to the list during the loop. It would also find the default outcome already
    // restored.
    auto unanswered = std::move(s.unanswered);
    s.unanswered.clear();
    for (auto& source : unanswered) source.TrySetCanceled();
}

}  // namespace platform::sdk
