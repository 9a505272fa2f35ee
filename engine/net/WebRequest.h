#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

// How a web request ended: the transfer itself failed (ConnectionError), the
// server answered outside 2xx (ProtocolError), or the reply could not be
// taken (DataProcessingError, e.g. a body over the limit).
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* ToString(WebResult result);

// A finished web request. Success means the transfer worked and the server
// answered 2xx; Error then is empty.
struct WebResponse {
    bool Success = false;
    WebResult Result = WebResult::InProgress;
    long ResponseCode = 0;
    std::string Text;   // the whole reply, buffered
    std::string Error;  // why it failed: the transfer's error or "HTTP <code>"
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// HTTP over libcurl (http and https only), off the main thread; the task
// completes on the main thread in a later frame's update and never faults.
class WebRequest {
public:
    static constexpr long DefaultTimeoutMs = 30000;
    // A longer reply is cut off and reported as DataProcessingError.
    static constexpr std::size_t MaxBodyBytes = 1024 * 1024;

    static Task<WebResponse> GetAsync(std::string url, WebHeaders headers = {}, long timeoutMs = DefaultTimeoutMs);
    static Task<WebResponse> PostAsync(std::string url, std::string body, WebHeaders headers = {},
                                       long timeoutMs = DefaultTimeoutMs);
    // The same transfers on the calling thread.
    static WebResponse Get(const std::string& url, const WebHeaders& headers, long timeoutMs = DefaultTimeoutMs);
    static WebResponse Post(const std::string& url, const std::string& body, const WebHeaders& headers,
                            long timeoutMs = DefaultTimeoutMs);
};

}  // namespace engine
