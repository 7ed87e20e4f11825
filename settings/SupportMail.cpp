/*
 * Builds the support message and its composer from the pane version and the device details the
 * caller passes in, and shows the notice used when no mail account exists.
 */
#include "settings/SupportMail.h"

#include <utility>

#include "platform/mail/MailComposeViewController.h"
#include "platform/ui/AlertView.h"
#include "settings/PaneGlobals.h"

std::string SupportMail::subject() { return "Ampora_" + paneVersion; }

std::string SupportMail::body(const std::string& device, const std::string& firmware) {
    // For version 1.7.5 the block reads "Version: 1.7.5", then the device and firmware exactly as
    // given, each on its own line.
    return "\n\n\n###############\nVersion: " + paneVersion + "\nDevice: " + device + "\nFirmware: " + firmware +
           "\nPlease write in English.";
}

std::shared_ptr<mail::MailComposeViewController> SupportMail::makeComposer(
    std::weak_ptr<mail::MailComposeDelegate> delegate, const std::string& recipient, const std::string& device,
    const std::string& firmware) {
    auto composer = std::make_shared<mail::MailComposeViewController>();
    // The composer holds only a weak reference to the delegate and does not keep it alive.
    composer->setMailComposeDelegate(std::move(delegate));
    composer->setSubject(subject());
    // false marks the body as plain text, not HTML.
    composer->setMessageBody(body(device, firmware), false);
    // An empty recipient, which PaneAddresses leaves for a rejected support address, leaves the To
    // field for the user to fill in.
    if (!recipient.empty()) composer->setToRecipients({recipient});
    return composer;
}

void SupportMail::showNoAccountAlert() {
    auto alert = std::make_shared<ui::AlertView>("No mail accounts are set up.",
                                                 "Please go to the Mail settings to add a new account.", nullptr, "OK");
    alert->show();
}
