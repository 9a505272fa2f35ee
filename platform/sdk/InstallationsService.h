#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/MessagingService.h"

namespace platform::sdk {

// How a token request of the installations client ended.
enum class InstallationTokenStatus { Completed, Canceled, Faulted };

struct InstallationTokenResult {
    InstallationTokenStatus Status = InstallationTokenStatus::Faulted;
    std::string Token;  // set only when completed
    std::string Error;  // set only when faulted
};

// Stands in for the Firebase installations client. A token request is
// answered on the client's own thread, as the vendor's is: the callback runs
// there, never on the main thread, so it may touch only what is safe from
// any thread. The answer is the test token unless a test scripted another
// outcome; a request scripted never to complete keeps its callback unrun.
class InstallationsService {
public:
    static constexpr const char* TestToken = "eyJhbGciOiJFUzI1NiJ9.standInInstallationAuthToken.c2lnbmVk";

    using TokenCallback = std::function<void(const InstallationTokenResult&)>;

    static InstallationsService& DefaultInstance();

    // Asks for the installation's auth token; `forceRefresh` false takes the
    // cached one. Any thread.
    void GetTokenAsync(bool forceRefresh, TokenCallback callback);

    // The outcome of the requests that follow (tests, scripts). Any thread.
    static void SetTokenOutcome(TokenOutcome outcome, std::string token = TestToken);
    // Blocks until every answered request's callback has returned (tests).
    static void WaitIdle();
    // The last request's refresh flag (tests).
    static bool LastForceRefresh();
    // Stops the client's thread after the callbacks under way, drops the
    // unanswered requests and restores the test token (tests).
    static void Reset();

    InstallationsService();
    ~InstallationsService();
    InstallationsService(const InstallationsService&) = delete;
    InstallationsService& operator=(const InstallationsService&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdk
