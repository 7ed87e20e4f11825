#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mail/MailComposeDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace mail {

// A compose screen: a bar with Cancel and Send over the To and Subject lines and the body text.
// Send writes the message as an .eml file into the device's outbox (MailAccounts) and reports
// Sent, or Failed when it could not be written; Cancel reports Cancelled. Neither dismisses the
// screen: the delegate does. The message is fixed once set (no typing on the stand-in device).
class MailComposeViewController : public ui::ViewController {
public:
    // True when the device has a mail account (see MailAccounts).
    static bool canSendMail();

    MailComposeViewController() = default;

    std::string className() const override { return "MailComposeViewController"; }

    // Held weakly: once the delegate has gone, the buttons only send or drop the message.
    std::shared_ptr<MailComposeDelegate> mailComposeDelegate() const { return delegate_.lock(); }
    void setMailComposeDelegate(std::weak_ptr<MailComposeDelegate> delegate) { delegate_ = std::move(delegate); }

    void setSubject(const std::string& subject);
    void setMessageBody(const std::string& body, bool isHTML);
    void setToRecipients(std::vector<std::string> recipients);
    const std::string& subject() const { return subject_; }
    const std::string& body() const { return body_; }
    bool isHTML() const { return isHTML_; }
    const std::vector<std::string>& toRecipients() const { return to_; }

    // What the buttons do. send() gives the file written (empty when it failed).
    std::string send();
    void cancel();
    // The message as RFC 5322 text with CRLF line ends (From: the first account).
    std::string messageText() const;

    void loadView() override;

private:
    std::shared_ptr<ui::NavigationBar> makeBar(double width);
    void refreshLabels();
    void finish(MailComposeResult result, std::optional<std::string> error);

    std::weak_ptr<MailComposeDelegate> delegate_;
    std::string subject_;
    std::string body_;
    bool isHTML_ = false;
    std::vector<std::string> to_;
    std::shared_ptr<ui::Label> toLabel_;
    std::shared_ptr<ui::Label> subjectLabel_;
    std::shared_ptr<ui::Label> bodyLabel_;
};

}  // namespace mail
