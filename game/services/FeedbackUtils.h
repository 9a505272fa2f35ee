#pragma once
#include <string>

// The feedback mail: a fixed body with the device, the system, the app's
// version and the player's id, handed to the system as a "mailto:" address
// for the player's mail program.
class FeedbackUtils {
public:
    // The maker's support mailboxes, one per phone platform; this build
    // writes to the Android one.
    static std::string FEEDBACK_EMAIL_Android();
    static void SetFEEDBACK_EMAIL_Android(std::string address);
    static std::string FEEDBACK_EMAIL_IOS();
    static void SetFEEDBACK_EMAIL_IOS(std::string address);

    // Writes to the Android mailbox with the subject "Feedback By " + game.
    static void Feedback(const std::string& userId, const std::string& game);
    // Opens "mailto:TO?subject=SUBJECT&body=CONTENT" with each of the three
    // percent-encoded as UTF-8 (RFC 3986), so that no "&", "?" or "#" in the
    // values can add a header field or end the body.
    static void OpenEmail(const std::string& to, const std::string& subject, const std::string& content);
};
