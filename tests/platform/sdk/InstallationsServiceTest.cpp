#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "platform/sdk/InstallationsService.h"
#include "support/PlayerFixture.h"

using platform::sdk::InstallationIdResult;
using platform::sdk::InstallationsService;
using platform::sdk::InstallationTokenStatus;
using platform::sdk::TokenOutcome;

namespace {

class InstallationsServiceTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AppInfo::SetPersistentDataPath(dataDir_.Str());
        InstallationsService::Reset();
    }
    void TearDown() override {
        InstallationsService::Reset();
        PlayerTest::TearDown();
        engine::AppInfo::Reset();
    }

    // One id request's answer and the thread it came on.
    static std::pair<InstallationIdResult, std::thread::id> AskId() {
        std::promise<std::pair<InstallationIdResult, std::thread::id>> answer;
        InstallationsService::DefaultInstance().GetIdAsync(
            [&](const InstallationIdResult& result) { answer.set_value({result, std::this_thread::get_id()}); });
        return answer.get_future().get();
    }

    qmtest::TempDir dataDir_;
};

TEST_F(InstallationsServiceTest, TheIdIsMadeOnceKeptInTheDataFolderAndAnsweredOffTheMainThread) {
    EXPECT_EQ(InstallationsService::KeptId(), "");
    InstallationsService::SetIdOutcome(TokenOutcome::Fault);
    const auto failed = AskId();
    EXPECT_EQ(failed.first.Status, InstallationTokenStatus::Faulted);
    EXPECT_EQ(failed.first.Id, "");

    InstallationsService::SetIdOutcome(TokenOutcome::Token);
    const auto first = AskId();
    EXPECT_EQ(first.first.Status, InstallationTokenStatus::Completed);
    EXPECT_EQ(first.first.Id.size(), 22u);
    EXPECT_NE(first.second, std::this_thread::get_id());
    EXPECT_EQ(InstallationsService::KeptId(), first.first.Id);

    InstallationsService::Reset();  // a later run of the app
    EXPECT_EQ(AskId().first.Id, first.first.Id);
}

}  // namespace
