#pragma once

#include <optional>
#include <string>

namespace mail {

class MailComposeViewController;

enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

// Hears how a compose screen ended; the screen stays presented until the delegate dismisses it.
class MailComposeDelegate {
public:
    virtual ~MailComposeDelegate() = default;
    // error holds a description when the result is Failed.
    virtual void didFinishWithResult(MailComposeViewController&, MailComposeResult, std::optional<std::string>) {}
};

}  // namespace mail
