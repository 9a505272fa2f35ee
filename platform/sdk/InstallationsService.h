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

// How an id request of the installations client ended.
struct InstallationIdResult {
    InstallationTokenStatus Status = InstallationTokenStatus::Faulted;
    std::string Id;     // set only when completed
    std::string Error;  // set only when faulted
};

// Stands in for the Firebase installations client. A token or id request is
// answered on the client's own thread, as the vendor's is: the callback runs
// there, never on the main thread, so it may touch only what is safe from
// any thread. The answer is the test token unless a test scripted another
// outcome; a request scripted never to complete keeps its callback unrun.
class InstallationsService {
public:
    static constexpr const char* TestToken = "eyJhbGciOiJFUzI1NiJ9.standInInstallationAuthToken.c2lnbmVk";

    using TokenCallback = std::function<void(const InstallationTokenResult&)>;
    using IdCallback = std::function<void(const InstallationIdResult&)>;

    static InstallationsService& DefaultInstance();

    // Asks for the installation's auth token; `forceRefresh` false takes the
    // cached one. Any thread.
    void GetTokenAsync(bool forceRefresh, TokenCallback callback);
    // Asks for the installation id: 22 characters made on the first request
    // and kept in the data folder ("firebase/installation_id"). Any thread.
    void GetIdAsync(IdCallback callback);
    // The id kept in the data folder; empty before the first answered request.
    static std::string KeptId();

    // The outcome of the requests that follow (tests, scripts). Any thread.
    static void SetTokenOutcome(TokenOutcome outcome, std::string token = TestToken);
    static void SetIdOutcome(TokenOutcome outcome);
    // Blocks until every answered request's callback has returned (tests).
    static void WaitIdle();
    // The last request's refresh flag (tests).
    static bool LastForceRefresh();
    // Stops the client's thread after the callbacks under way, drops the
    // unanswered requests and restores the outcomes (tests).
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
