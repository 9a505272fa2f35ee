/*
 * Sends feedback mails through FeedbackUtils and checks the mailto address handed to UrlOpener.
 * Read splits that address as a mail program would and decodes its parts, so the tests can compare
 * both the encoded text and what the user would see. AppInfo, UrlOpener and the mailbox settings
 * are shared state: the fixture resets the first two around each test, and the mailbox test puts
 * its own setting back. Opened expects exactly one address, so a test that sends again has to
 * reset UrlOpener first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "game/services/FeedbackUtils.h"
#include "platform/system/UrlOpener.h"

namespace {

using engine::AppInfo;

// The mail program's reading of the address: its three parts, decoded.
struct Mail {
    std::string to, subject, body;
};

// Turns %XX back into a single byte, so %E2%80%94 gives three bytes and a multi-byte UTF-8
// character comes back whole. A percent sign with fewer than two characters after it is copied as
// it stands.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

Mail Read(const std::string& uri) {
    Mail mail;
    EXPECT_EQ(uri.rfind("mailto:", 0), 0u) << uri;
    const auto query = uri.find('?');
    // Seven is the length of "mailto:". Without a '?' the position is npos, and the huge count
    // simply takes the rest of the address.
    mail.to = Decode(uri.substr(7, query - 7));
    std::string rest = query == std::string::npos ? "" : uri.substr(query + 1);
    std::size_t start = 0;
    // The bound is inclusive so that an empty query or a trailing '&' still yields an empty field,
    // whose empty key fails the check below. Fields are split before they are decoded: %26 stays
    // inside its value, while a raw '&' shows up as a field of its own.
    while (start <= rest.size()) {
        const auto end = std::min(rest.find('&', start), rest.size());
        const std::string field = rest.substr(start, end - start);
        const auto eq = field.find('=');
        const std::string key = field.substr(0, eq), value = Decode(field.substr(eq + 1));
        EXPECT_TRUE(key == "subject" || key == "body") << "an added header field: " << field;
        (key == "subject" ? mail.subject : mail.body) = value;
        start = end + 1;
    }
    return mail;
}

class FeedbackUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppInfo::Reset();
        platform::UrlOpener::Reset();
        AppInfo::SetDeviceModel("Pixel 7");
        AppInfo::SetOperatingSystem("Android OS 14 / API-34");
        AppInfo::SetVersion("1.2.3");
    }
    void TearDown() override {
        AppInfo::Reset();
        platform::UrlOpener::Reset();
    }
    static std::string Opened() {
        const auto urls = platform::UrlOpener::OpenedUrls();
        EXPECT_EQ(urls.size(), 1u);
        // The expectation above does not stop the test, and back() on an empty vector is
        // undefined, hence the fallback.
        return urls.empty() ? std::string() : urls.back();
    }
};

TEST_F(FeedbackUtilsTest, TheSettingsMailHasItsSubjectAndTheLabelledLinesBetweenTwoRules) {
    FeedbackUtils::Feedback("client-42", "Quillmarsh");
    const std::string uri = Opened();
    // Fixes the order of the two fields and %20 for a space, since '+' does not mean a space in a
    // mailto address.
    EXPECT_EQ(uri.rfind("mailto:support@quillmarsh.com?subject=Feedback%20By%20Quillmarsh&body=", 0), 0u) << uri;
    const Mail mail = Read(uri);
    EXPECT_EQ(mail.to, FeedbackUtils::FEEDBACK_EMAIL_Android());
    EXPECT_EQ(mail.subject, "Feedback By Quillmarsh");

    const std::string rule = "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014";
    EXPECT_EQ(mail.body, "*** Write your Feedback below ***\r\n\r\n\r\n\r\n\r\n" + rule +
                             "\r\n*** DO NOT DELETE THIS SECTION! ***\r\n\r\n"
                             "Your Device  : Pixel 7 \r\n"
                             "Your System  : Android OS 14 / API-34\r\n"
                             "Your Version : 1.2.3\r\n"
                             "User Id      : client-42\r\n" +
                             rule + "\r\n");
    // Each LF must follow a CR and each CR must precede an LF. The index checks keep the look at
    // the neighbour inside the string.
    for (std::size_t i = 0; i < mail.body.size(); ++i) {
        if (mail.body[i] == '\n') {
            EXPECT_TRUE(i > 0 && mail.body[i - 1] == '\r') << "a bare LF at " << i;
        }
        if (mail.body[i] == '\r') {
            EXPECT_TRUE(i + 1 < mail.body.size() && mail.body[i + 1] == '\n') << "a bare CR at " << i;
        }
    }
    // Labels are padded to 13 characters so that the colons line up: "User Id" has 7 and gets 6
    // spaces. Searching with the CRLF in front proves that the label starts a line.
    for (const char* label : {"Your Device  :", "Your System  :", "Your Version :", "User Id      :"}) {
        EXPECT_EQ(std::string(label).find(':'), 13u) << label;
        EXPECT_NE(mail.body.find(std::string("\r\n") + label + " "), std::string::npos) << label;
    }
    EXPECT_NE(uri.find("%0D%0A"), std::string::npos);
    EXPECT_NE(uri.find("%E2%80%94"), std::string::npos) << "the em dash in UTF-8";
}

TEST_F(FeedbackUtilsTest, NoValueCanAddAHeaderFieldOrCutTheBody) {
    // The encoded column is the device name as it must stand in the address. The lone byte 0xFF is
    // not valid UTF-8 and arrives as U+FFFD, bytes EF BF BD; a line feed inside a value stays a
    // single %0A.
    const struct {
        const char* name;
        std::string device, system, user;
        std::string expectedDevice;
        const char* encoded;
    } cases[] = {
        {"an ampersand", "A&cc=x", "Linux", "u1", "A&cc=x", "A%26cc%3Dx"},
        {"a query and a fragment", "Pixel?subject=spam#top", "Linux", "id#1", "Pixel?subject=spam#top", "Pixel%3Fsubject%3Dspam%23top"},
        {"a break and letters", "Caf\u00e9\nBcc: x@y", "Linux 6", "u", "Caf\u00e9\nBcc: x@y", "Caf%C3%A9%0ABcc%3A%20x%40y"},
        {"broken UTF-8", "bad\xff", "Linux", "u", "bad\uFFFD", "bad%EF%BF%BD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UrlOpener::Reset();
        AppInfo::SetDeviceModel(c.device);
        AppInfo::SetOperatingSystem(c.system);
        FeedbackUtils::Feedback(c.user, "Quillmarsh");
        const std::string uri = Opened();
        // One '?' opens the query and one '&' parts subject from body, so a second of either would
        // come from a value. A raw '#' would start a fragment and end the body there.
        EXPECT_EQ(std::count(uri.begin(), uri.end(), '?'), 1) << uri;
        EXPECT_EQ(std::count(uri.begin(), uri.end(), '&'), 1) << uri;
        EXPECT_EQ(uri.find_first_of("# \r\n"), std::string::npos) << uri;
        EXPECT_NE(uri.find(c.encoded), std::string::npos) << uri;
        const Mail mail = Read(uri);
        EXPECT_NE(mail.body.find("Your Device  : " + c.expectedDevice + " \r\n"), std::string::npos) << mail.body;
        EXPECT_NE(mail.body.find("User Id      : " + c.user + "\r\n"), std::string::npos) << mail.body;
    }
}

TEST_F(FeedbackUtilsTest, TheMailboxesAreSettings) {
    const std::string android = FeedbackUtils::FEEDBACK_EMAIL_Android(), ios = FeedbackUtils::FEEDBACK_EMAIL_IOS();
    EXPECT_FALSE(android.empty());
    EXPECT_FALSE(ios.empty());
    FeedbackUtils::SetFEEDBACK_EMAIL_Android("help+games@example.org");
    FeedbackUtils::Feedback("u", "Quillmarsh");
    // The setting outlives the test, so the old mailbox goes back before the checks; the opened
    // address is already recorded.
    FeedbackUtils::SetFEEDBACK_EMAIL_Android(android);
    const std::string uri = Opened();
    EXPECT_EQ(uri.rfind("mailto:help%2Bgames@example.org?", 0), 0u) << uri;
    EXPECT_EQ(Read(uri).to, "help+games@example.org");
}

}  // namespace
