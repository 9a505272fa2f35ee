/*
 * Sends HTTP requests through engine::WebRequest to a server on the loopback interface and checks
 * the WebResponse that comes back. A call returns a task, and Await steps the player's frames
 * until that task ends, so the transfer and the main thread both get time to run. The server
 * records what it received, which lets the tests check both ends of the exchange. Failures are
 * expected as values in the response, so nothing here catches an exception.
 */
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
        // The wait is bounded at 3000 frames, at least 3000 x 2 ms = 6 s of sleeping, far more
        // than the slowest case below needs.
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
    // The callback only notes the thread it runs on. It writes to a local by reference, which is
    // read after Await has seen the task end.
    task.OnCompleted([&] { completedOn = std::this_thread::get_id(); });
    auto reply = Await(task);

    EXPECT_TRUE(reply.Success);
    EXPECT_EQ(reply.ResponseCode, 200);
    EXPECT_EQ(reply.Text, "{\"ok\":true}");
    EXPECT_TRUE(reply.Error.empty());
    EXPECT_EQ(completedOn, engine::MainThreadDispatcher::Instance().MainThreadId());
    auto requests = server.Requests();
    // An assertion that ends the test, because the lines after it index requests[0].
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/x");
    EXPECT_EQ(requests[0].body, "{\"a\":1}");
    EXPECT_EQ(LoopbackServer::Header(requests[0], "Content-Type"), "application/json");
}

TEST_F(WebRequestTest, FailuresAreResultsNotFaults) {
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{500, "oops"}; });
    // An HTTP error status still brings its body: Text keeps "oops" while Error is made from the
    // status.
    auto serverError = Await(WebRequest::PostAsync(server.BaseUrl() + "/", "x"));
    EXPECT_FALSE(serverError.Success);
    EXPECT_EQ(serverError.ResponseCode, 500);
    EXPECT_EQ(serverError.Error, "HTTP 500");
    EXPECT_EQ(serverError.Text, "oops");

    // Nobody listens on port 1; a file address is refused outright.
    for (const char* url : {"http://127.0.0.1:1/", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        auto failed = Await(WebRequest::PostAsync(url, "x"));
        // No reply exists in these cases, so Error is the one field that tells what happened and
        // Text stays empty.
        EXPECT_FALSE(failed.Success);
        EXPECT_FALSE(failed.Error.empty());
        EXPECT_TRUE(failed.Text.empty());
    }
}

}  // namespace

namespace {

TEST_F(WebRequestTest, AGetReportsItsResultKindStatusAndText) {
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        long timeoutMs;
        engine::WebResult result;
        // Zero when the transfer itself failed, even if the server answered 200, as in the "too
        // big" case.
        long code;
    };
    // One byte over the limit, the smallest body that must be refused.
    const std::string big(WebRequest::MaxBodyBytes + 1, 'x');
    const Case cases[] = {
        {"ok", {200, "<html>hi</html>"}, WebRequest::DefaultTimeoutMs, engine::WebResult::Success, 200},
        {"not found", {404, "gone"}, WebRequest::DefaultTimeoutMs, engine::WebResult::ProtocolError, 404},
        {"too big", {200, big}, WebRequest::DefaultTimeoutMs, engine::WebResult::DataProcessingError, 0},
        {"too slow", {200, "late", 1500}, 200, engine::WebResult::ConnectionError, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so the count of one request below belongs to this case
        // alone.
        LoopbackServer server([&](const LoopbackServer::Request&) { return c.reply; });
        auto reply = Await(WebRequest::GetAsync(server.BaseUrl() + "/page?x=1", {{"Accept", "text/html"}}, c.timeoutMs));
        EXPECT_EQ(reply.Result, c.result);
        EXPECT_EQ(reply.Success, c.result == engine::WebResult::Success);
        EXPECT_EQ(reply.ResponseCode, c.code);
        EXPECT_EQ(reply.Error.empty(), c.result == engine::WebResult::Success);
        // A protocol error keeps its body (404 still gives "gone"); a body too big or too late is
        // dropped whole, with no partial text.
        if (c.result != engine::WebResult::DataProcessingError && c.result != engine::WebResult::ConnectionError) {
            EXPECT_EQ(reply.Text, c.reply.body);
        } else {
            EXPECT_TRUE(reply.Text.empty());
        }
        auto requests = server.Requests();
        // Holds for the failing cases too: a request that timed out or was refused for size
        // reached the server once and was not sent again.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].path, "/page?x=1");
        EXPECT_EQ(LoopbackServer::Header(requests[0], "Accept"), "text/html");
    }
    // A port nobody listens on gives the same kind of result as the timeout above.
    auto closed = Await(WebRequest::GetAsync("http://127.0.0.1:1/"));
    EXPECT_EQ(closed.Result, engine::WebResult::ConnectionError);
    EXPECT_STREQ(engine::ToString(closed.Result), "ConnectionError");
}

}  // namespace
