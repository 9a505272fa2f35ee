#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/WebRequest.h"
#include "support/LoopbackServer.h"
#include "support/PlayerFixture.h"

namespace {

using engine::WebRequest;
using engine::WebResponse;
using qmtest::LoopbackServer;

class WebRequestTest : public qmtest::PlayerTest {
protected:
    // Frames until the task ends; the transfer runs on a worker.
    WebResponse Await(const engine::Task<WebResponse>& task) {
        for (int i = 0; i < 3000 && !task.IsCompleted(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST_F(WebRequestTest, APostSendsItsHeadersAndBodyAndBuffersTheReplyForTheMainThread) {
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "{\"ok\":true}"}; });
    std::thread::id completedOn;
    auto task = WebRequest::PostAsync(server.BaseUrl() + "/api/x", "{\"a\":1}", {{"Content-Type", "application/json"}});
    task.OnCompleted([&] { completedOn = std::this_thread::get_id(); });
    auto reply = Await(task);

    EXPECT_TRUE(reply.Success);
    EXPECT_EQ(reply.ResponseCode, 200);
    EXPECT_EQ(reply.Text, "{\"ok\":true}");
    EXPECT_TRUE(reply.Error.empty());
    EXPECT_EQ(completedOn, engine::MainThreadDispatcher::Instance().MainThreadId());
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/x");
    EXPECT_EQ(requests[0].body, "{\"a\":1}");
    EXPECT_EQ(LoopbackServer::Header(requests[0], "Content-Type"), "application/json");
}

TEST_F(WebRequestTest, FailuresAreResultsNotFaults) {
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{500, "oops"}; });
    auto serverError = Await(WebRequest::PostAsync(server.BaseUrl() + "/", "x"));
    EXPECT_FALSE(serverError.Success);
    EXPECT_EQ(serverError.ResponseCode, 500);
    EXPECT_EQ(serverError.Error, "HTTP 500");
    EXPECT_EQ(serverError.Text, "oops");

    // Nobody listens on port 1; a file address is refused outright.
    for (const char* url : {"http://127.0.0.1:1/", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        auto failed = Await(WebRequest::PostAsync(url, "x"));
        EXPECT_FALSE(failed.Success);
        EXPECT_FALSE(failed.Error.empty());
        EXPECT_TRUE(failed.Text.empty());
    }
}

}  // namespace
