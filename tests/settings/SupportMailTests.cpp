/*
 * Tests the pane's contact() action. Without a mail account it opens an explanatory alert; with
 * one it presents a plain-text mail composer carrying the version, device and firmware. The tests
 * also check that the composer is dismissed after a cancel, a send or a failure. When the composer
 * and an alert outlive the controller, both must drop their delegate link to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/mail/MailAccounts.h"
#include "platform/mail/MailComposeViewController.h"
#include "settings/SupportMail.h"
#include "tests/settings/PaneFixture.h"

namespace {

class SupportMailTest : public PaneFixture {
protected:
    // Null when nothing is presented or when the presented controller is not a mail composer.
    std::shared_ptr<mail::MailComposeViewController> presentedComposer() const {
        return std::dynamic_pointer_cast<mail::MailComposeViewController>(controller->presentedViewController());
    }
};

}  // namespace

TEST_F(SupportMailTest, withoutAMailAccountThePaneExplainsAndComposesNothing) {
    open();
    controller->contact();
    EXPECT_FALSE(controller->presentedViewController());
    const auto alert = openAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "No mail accounts are set up.");
    EXPECT_EQ(alert->message(), "Please go to the Mail settings to add a new account.");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    // Without a delegate, the alert only closes and calls nothing back on the pane.
    EXPECT_EQ(alert->delegate(), nullptr);
}

TEST_F(SupportMailTest, withAnAccountTheComposerHoldsThePlainTextSupportMessage) {
    // An iPad profile on 9.3.5, so the Device and Firmware lines in the body come from this
    // profile and not the fixture default.
    useDevice("iPad4,4", "9.3.5");
    ASSERT_TRUE(mail::MailAccounts::addAccount("owner@example.org"));
    open();
    controller->contact();
    const auto composer = presentedComposer();
    ASSERT_TRUE(composer);
    EXPECT_FALSE(openAlert());
    EXPECT_EQ(composer->mailComposeDelegate().get(), controller.get());
    EXPECT_EQ(composer->subject(), "Ampora_1.7.5");
    EXPECT_EQ(composer->body(),
              "\n\n\n###############\nVersion: 1.7.5\nDevice: iPad4,4\nFirmware: 9.3.5\nPlease write in English.");
    // rfind at position 0 is a starts-with check: the body must open with three newlines and
    // fifteen hashes, leaving room above the details.
    EXPECT_EQ(composer->body().rfind("\n\n\n" + std::string(15, '#') + "\n", 0), 0u);
    EXPECT_FALSE(composer->isHTML());
    EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{"support@quenvar.com"});
}

TEST_F(SupportMailTest, theComposerIsDismissedWhateverTheOutcome) {
    ASSERT_TRUE(mail::MailAccounts::addAccount("owner@example.org"));
    open();
    // Outcome 0 cancels, 1 sends, and 2 hands a failure with an error text straight to the pane's
    // finish method. Each time the composer must be gone, and no alert may open in any round.
    for (int outcome = 0; outcome < 3; ++outcome) {
        controller->contact();
        const auto composer = presentedComposer();
        ASSERT_TRUE(composer);
        if (outcome == 0)
            composer->cancel();
        else if (outcome == 1)
            composer->send();
        else
            controller->didFinishWithResult(*composer, mail::MailComposeResult::Failed, "disk full");
        EXPECT_FALSE(controller->presentedViewController()) << outcome;
    }
    EXPECT_FALSE(openAlert());
}

TEST_F(SupportMailTest, aComposerThatOutlivesThePaneNoLongerReportsToIt) {
    ASSERT_TRUE(mail::MailAccounts::addAccount("owner@example.org"));
    open();
    controller->contact();
    const auto composer = presentedComposer();
    // Switching ads off opens the donation appeal while the composer is still shown, so both
    // outlive the controller.
    controller->performSetter(row("adDisabled"), foundation::Value(true));
    const auto appeal = openAlert();
    controller.reset();
    ASSERT_TRUE(composer && appeal);
    EXPECT_EQ(composer->mailComposeDelegate(), nullptr);
    EXPECT_EQ(appeal->delegate(), nullptr);
    composer->cancel();
    // Cancelling and pressing a button after the controller is gone must not reach it.
    // pressButton(1) still succeeds on the detached alert.
    EXPECT_TRUE(appeal->pressButton(1));
}
