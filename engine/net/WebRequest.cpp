/*
 * Runs HTTP transfers with libcurl, either on the calling thread or on a thread of their own. Get
 * and Post go straight to Perform, which blocks until the transfer ends and turns each outcome
 * into a WebResponse. The async forms wrap the same calls in a closure; Start runs it through
 * Transfers and posts the reply to the main thread dispatcher, which completes the task.
 */
#include "engine/net/WebRequest.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/core/MainThreadDispatcher.h"

namespace engine {
namespace {

// Concurrent first transfers wait here until one of them has finished the global setup, which must
// come before any handle is used.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string* text;
    bool overflow = false;
};

// Returning short of the whole chunk makes libcurl stop the transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly MaxBodyBytes (1048576) still passes. With 1048000 bytes held, a chunk of
    // 1000 would make 1049000, so the whole chunk is refused.
    if (sink->text->size() + bytes > WebRequest::MaxBodyBytes) {
        sink->overflow = true;
        return 0;
    }
    sink->text->append(data, bytes);
    return bytes;
}

// Each transfer runs on its own thread, which ends with it: the TLS
// library frees its per-thread state only when a thread exits. The threads
// are joined before the process ends.
class Transfers {
public:
    static Transfers& Instance() {
        static Transfers transfers;
        return transfers;
    }
    ~Transfers() {
        std::lock_guard lock(mutex_);
        for (auto& t : threads_) t.thread.join();
    }
    // Threads that have finished are collected only here and in the destructor, so the last ones
    // stay in the list until the next Start. `work` must not throw: an exception leaving a
    // thread's function ends the process.
    void Start(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        for (auto it = threads_.begin(); it != threads_.end();) {
            // The flag is set after the work has returned, so this join waits only for the
            // thread's exit and does not hold up the caller for a transfer.
            if (*it->done) {
                it->thread.join();
                it = threads_.erase(it);
            } else {
                ++it;
            }
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        threads_.push_back({std::thread([work = std::move(work), done] {
                                work();
                                *done = true;
                            }),
                            done});
    }

private:
    struct Running {
        std::thread thread;
        // Shared with the thread, which sets it as its last step.
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::list<Running> threads_;
};

}  // namespace

const char* ToString(WebResult result) {
    switch (result) {
        case WebResult::InProgress: return "InProgress";
        case WebResult::Success: return "Success";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::ProtocolError: return "ProtocolError";
        case WebResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

namespace {

// A null `body` makes a GET; an empty one still makes a POST, of length 0.
WebResponse Perform(const std::string& url, const std::string* body, const WebHeaders& headers, long timeoutMs) {
    GlobalInitOnce();
    WebResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.Result = WebResult::ConnectionError;
        response.Error = "cannot start a transfer";
        return response;
    }
    // No "100-continue" round trip: the bodies are small.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(list, &curl_slist_free_all);

    // The reply is written straight into response.Text, so `response` and `sink` must stay in
    // place until the transfer ends.
    Sink sink{&response.Text};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    if (body) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl keeps only the pointer, so `body` must live until curl_easy_perform returns. The
        // explicit size below lets a body contain zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for timeouts, which would not suit transfers on several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Only the web's own schemes: a setting must not reach files or other protocols.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");

    CURLcode code = curl_easy_perform(h);
    // Checked before `code`: the refused chunk also makes curl_easy_perform fail, and that would
    // otherwise be reported as a ConnectionError.
    if (sink.overflow) {
        response.Result = WebResult::DataProcessingError;
        response.Error = "reply longer than " + std::to_string(WebRequest::MaxBodyBytes) + " bytes";
        response.Text.clear();
        return response;
    }
    if (code != CURLE_OK) {
        response.Result = WebResult::ConnectionError;
        response.Error = curl_easy_strerror(code);
        return response;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.ResponseCode);
    // Redirects are not followed, so a 302 ends as ProtocolError with "HTTP 302", while a 204 is a
    // Success with an empty Text. The body of an error reply stays in Text.
    response.Success = response.ResponseCode >= 200 && response.ResponseCode < 300;
    response.Result = response.Success ? WebResult::Success : WebResult::ProtocolError;
    if (!response.Success) response.Error = "HTTP " + std::to_string(response.ResponseCode);
    return response;
}

Task<WebResponse> Start(std::function<WebResponse()> work) {
    TaskCompletionSource<WebResponse> completion;
    auto& dispatcher = MainThreadDispatcher::Instance();
    // The dispatcher is captured by reference and used when the transfer ends, so it must outlive
    // the transfer threads.
    Transfers::Instance().Start([completion, work = std::move(work), &dispatcher] {
        WebResponse response = work();
        dispatcher.Post(
            [completion, response = std::move(response)]() mutable { completion.TrySetResult(std::move(response)); });
    });
    return completion.GetTask();
}

}  // namespace

WebResponse WebRequest::Get(const std::string& url, const WebHeaders& headers, long timeoutMs) {
    return Perform(url, nullptr, headers, timeoutMs);
}

WebResponse WebRequest::Post(const std::string& url, const std::string& body, const WebHeaders& headers,
                             long timeoutMs) {
    return Perform(url, &body, headers, timeoutMs);
}

Task<WebResponse> WebRequest::GetAsync(std::string url, WebHeaders headers, long timeoutMs) {
    // The closure owns the strings, since the caller's may be gone before the thread reads them.
    return Start([url = std::move(url), headers = std::move(headers), timeoutMs] { return Get(url, headers, timeoutMs); });
}

Task<WebResponse> WebRequest::PostAsync(std::string url, std::string body, WebHeaders headers, long timeoutMs) {
    return Start([url = std::move(url), body = std::move(body), headers = std::move(headers), timeoutMs] {
        return Post(url, body, headers, timeoutMs);
    });
}

}  // namespace engine
