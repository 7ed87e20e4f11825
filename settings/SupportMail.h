#pragma once

#include <memory>
#include <string>

namespace mail {
class MailComposeDelegate;
class MailComposeViewController;
}  // namespace mail

// The pane's support mail: a plain-text message to the one support address that names the
// pane's version, the device and the system version, so that a reply can start from them.
class SupportMail {
public:
    // "Ampora_<version>".
    static std::string subject();
    // Three empty lines for the user's own words, a line of 15 "#", then the version, device and
    // firmware lines and a request to write in English, with no line break at the end.
    static std::string body(const std::string& device, const std::string& firmware);

    // A composer holding the message, with delegate as its mail delegate.
    static std::shared_ptr<mail::MailComposeViewController> makeComposer(
        std::weak_ptr<mail::MailComposeDelegate> delegate, const std::string& recipient, const std::string& device,
        const std::string& firmware);
    // Without a mail account: a plain notice with one "OK" button and no delegate.
    static void showNoAccountAlert();
};
