#include "game/services/FeedbackUtils.h"

#include <mutex>
#include <string_view>

#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"
#include "engine/core/PercentEncoding.h"
#include "engine/core/Utf8.h"
#include "platform/system/UrlOpener.h"

namespace {

constexpr const char* kBreak = "\r\n";

struct Mailboxes {
    std::mutex mutex;
    std::string android = "support@quillmarsh.com";
    std::string ios = "support@quillmarsh.com";
};

Mailboxes& M() {
    static Mailboxes m;
    return m;
}

std::string Rule() {
    std::string rule;
    for (int i = 0; i < 17; ++i) rule += "\u2014";
    return rule;
}

// The text's UTF-8 form percent-encoded but for `keep`. The text is
// decoded first, so broken UTF-8 goes out as U+FFFD rather than as bytes a
// mail program cannot read.
std::string Escape(const std::string& text, const char* keep = "") {
    return engine::PercentEncode(engine::Utf8::Encode(engine::Utf8::Decode(text)), keep);
}

}  // namespace

std::string FeedbackUtils::FEEDBACK_EMAIL_Android() {
    std::lock_guard lock(M().mutex);
    return M().android;
}

void FeedbackUtils::SetFEEDBACK_EMAIL_Android(std::string address) {
    std::lock_guard lock(M().mutex);
    M().android = std::move(address);
}

std::string FeedbackUtils::FEEDBACK_EMAIL_IOS() {
    std::lock_guard lock(M().mutex);
    return M().ios;
}

void FeedbackUtils::SetFEEDBACK_EMAIL_IOS(std::string address) {
    std::lock_guard lock(M().mutex);
    M().ios = std::move(address);
}

void FeedbackUtils::Feedback(const std::string& userId, const std::string& game) {
    std::string body = "*** Write your Feedback below ***";
    for (int i = 0; i < 5; ++i) body += kBreak;
    body += Rule() + kBreak + "*** DO NOT DELETE THIS SECTION! ***" + kBreak + kBreak;
    body += "Your Device  : " + engine::AppInfo::DeviceModel() + " " + kBreak;
    body += "Your System  : " + engine::AppInfo::OperatingSystem() + kBreak;
    body += "Your Version : " + engine::AppInfo::Version() + kBreak;
    body += "User Id      : " + userId + kBreak;
    body += Rule() + kBreak;
    OpenEmail(FEEDBACK_EMAIL_Android(), "Feedback By " + game, body);
}

void FeedbackUtils::OpenEmail(const std::string& to, const std::string& subject, const std::string& content) {
    // The mailbox keeps its "@"; everything else that is not plain text is
    // encoded, in all three parts alike.
    platform::UrlOpener::OpenURL(engine::Format("mailto:{0}?subject={1}&body={2}", Escape(to, "@"), Escape(subject),
                                                Escape(content)));
}
