#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qmtest {

// A tiny HTTP server on 127.0.0.1 (an ephemeral port) for the tests of web
// requests: each request is recorded and answered by `reply` (status, body,
// and a pause before the answer to let a client time out).
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;
    };

    explicit LoopbackServer(std::function<Reply(const Request&)> reply);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    std::vector<Request> Requests() const;
    // The value of a header of a request, matched without case; empty when absent.
    static std::string Header(const Request& request, const std::string& name);

private:
    void Serve();

    std::function<Reply(const Request&)> reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace qmtest
