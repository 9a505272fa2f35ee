/*
 * Answers HTTP requests one at a time on a background thread, over an IPv4 loopback socket. The
 * constructor binds and listens before it starts the thread, which accepts a client, reads one
 * request, records it, sends what the reply function returns and closes the connection. The list
 * of requests is shared with the test's thread under mutex_, and the atomic stop_ ends the loop.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace qmtest {
namespace {

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    auto e = s.find_last_not_of(" \t\r");
    // Blank or empty input gives an empty string; otherwise both ends were found, and " 12\r"
    // becomes "12".
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

LoopbackServer::LoopbackServer(std::function<Reply(const Request&)> reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("LoopbackServer: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 8) != 0) {
        ::close(listener_);
        throw std::runtime_error("LoopbackServer: cannot listen");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once nothing after it can throw and the listener is ready for Serve.
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // Joined before the listener is closed, so Serve never polls a closed descriptor. This also
    // waits for a request in hand, its delay included.
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can read it while the server records more.
    return requests_;
}

std::string LoopbackServer::Header(const Request& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
        if (Lower(key) == Lower(name)) return value;
    }
    return {};
}

void LoopbackServer::Serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // Waits at most 20 ms, so that stop_ is looked at again when no client comes.
        if (::poll(&p, 1, 20) <= 0) continue;
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t contentLength = 0;
        Request request;
        while (true) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
            // The head is parsed once, when its closing blank line has arrived; later rounds only
            // collect the body.
            if (headerEnd == std::string::npos) {
                headerEnd = data.find("\r\n\r\n");
                if (headerEnd == std::string::npos) continue;
                std::size_t pos = 0, eol = data.find("\r\n");
                std::string first = data.substr(0, eol);
                // In "GET /a HTTP/1.1" the blanks are at 3 and 6, so the path is the 2 characters
                // from 4, "/a".
                auto sp1 = first.find(' '), sp2 = first.rfind(' ');
                request.method = first.substr(0, sp1);
                request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
                pos = eol + 2;
                while (pos < headerEnd) {
                    eol = data.find("\r\n", pos);
                    std::string line = data.substr(pos, eol - pos);
                    auto colon = line.find(':');
                    if (colon != std::string::npos) {
                        request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
                    }
                    pos = eol + 2;
                }
                auto length = Header(request, "Content-Length");
                contentLength = length.empty() ? 0 : std::stoul(length);
            }
            // The 4 is the length of the blank-line mark between head and body.
            if (data.size() >= headerEnd + 4 + contentLength) break;
        }
        // A client that closes before its head is complete is neither recorded nor answered.
        if (headerEnd != std::string::npos) {
            request.body = data.substr(headerEnd + 4, contentLength);
            {
                // The lock ends before reply_ runs, so the reply function may call Requests() and
                // will find this request there.
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            Reply reply = reply_(request);
            if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: application/json\r\n" +
                              "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                              reply.body;
            ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
        }
        ::close(client);
    }
}

}  // namespace qmtest
