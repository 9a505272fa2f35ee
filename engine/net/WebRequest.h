#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

// A finished web request. Success means the transfer worked and the server
// answered 2xx; Error then is empty.
struct WebResponse {
    bool Success = false;
    long ResponseCode = 0;
    std::string Text;   // the whole reply, buffered
    std::string Error;  // why it failed: the transfer's error or "HTTP <code>"
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// HTTP over libcurl, off the main thread; the task completes on the main
// thread in a later frame's update and never faults.
class WebRequest {
public:
    static constexpr long DefaultTimeoutMs = 10000;

    static Task<WebResponse> PostAsync(std::string url, std::string body, WebHeaders headers = {},
                                       long timeoutMs = DefaultTimeoutMs);
    // The same transfer on the calling thread.
    static WebResponse Post(const std::string& url, const std::string& body, const WebHeaders& headers,
                            long timeoutMs = DefaultTimeoutMs);
};

}  // namespace engine
