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

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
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
    void Start(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        for (auto it = threads_.begin(); it != threads_.end();) {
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
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::list<Running> threads_;
};

}  // namespace

WebResponse WebRequest::Post(const std::string& url, const std::string& body, const WebHeaders& headers,
                             long timeoutMs) {
    GlobalInitOnce();
    WebResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.Error = "cannot start a transfer";
        return response;
    }
    // No "100-continue" round trip: the bodies are small.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(list, &curl_slist_free_all);

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &response.Text);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Only the web's own schemes: a setting must not reach files or other protocols.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");

    CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        response.Error = curl_easy_strerror(code);
        return response;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.ResponseCode);
    response.Success = response.ResponseCode >= 200 && response.ResponseCode < 300;
    if (!response.Success) response.Error = "HTTP " + std::to_string(response.ResponseCode);
    return response;
}

Task<WebResponse> WebRequest::PostAsync(std::string url, std::string body, WebHeaders headers, long timeoutMs) {
    TaskCompletionSource<WebResponse> completion;
    auto& dispatcher = MainThreadDispatcher::Instance();
    Transfers::Instance().Start(
        [completion, url = std::move(url), body = std::move(body), headers = std::move(headers), timeoutMs, &dispatcher] {
            WebResponse response = Post(url, body, headers, timeoutMs);
            dispatcher.Post([completion, response = std::move(response)]() mutable {
                completion.TrySetResult(std::move(response));
            });
        });
    return completion.GetTask();
}

}  // namespace engine
