/*
 * Checks the mail compose flow against a device root on disk. Whether mail can be sent depends on
 * the accounts property list, and send writes one message file into the outbox and reports to the
 * delegate. The fixture fixes the clock, sets a subject, body and recipient, and installs a
 * Recorder as delegate, through which every finish passes. Tests then read the outbox folder and
 * the recorded outcomes. The last test builds a MailMessage directly to check header formatting.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/PropertyList.h"
#include "platform/mail/MailAccounts.h"
#include "platform/mail/MailComposeViewController.h"
#include "platform/mail/MailMessage.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/GlobalsScope.h"

using foundation::Value;
using mail::MailAccounts;
using mail::MailComposeResult;
using mail::MailComposeViewController;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    MailComposeResult result;
    std::optional<std::string> error;
};

// Records every finish; dismisses, as the pane does, to show that the screen survives it.
class Recorder : public mail::MailComposeDelegate {
public:
    // Dismissing from inside the callback checks that the composer tolerates being dismissed while
    // it is still reporting.
    void didFinishWithResult(MailComposeViewController& composer, MailComposeResult result,
                             std::optional<std::string> error) override {
        outcomes.push_back({result, std::move(error)});
        composer.dismissViewControllerAnimated(true);
    }
    std::vector<Outcome> outcomes;
};

class MailTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::Clock::setSource([] { return 1741082700.0; });  // Tue, 04 Mar 2025 10:05:00
        composer->setMailComposeDelegate(heldRecorder);
        composer->setSubject("Ampora_1.7.5");
        composer->setMessageBody("\n\n\nline", false);
        composer->setToRecipients({"support@example.com"});
    }

    // A missing or unreadable outbox lists as empty, since the error ends the loop instead of
    // throwing.
    std::vector<std::string> outbox() const {
        std::vector<std::string> files;
        std::error_code error;
        for (fs::directory_iterator entry(MailAccounts::outboxPath(), error);
             !error && entry != fs::directory_iterator(); entry.increment(error)) {
            files.push_back(entry->path().string());
        }
        return files;
    }

    GlobalsScope globals;
    DeviceRoot root;
    // The composer holds its delegate weakly.
    std::shared_ptr<Recorder> heldRecorder = std::make_shared<Recorder>();
    // Members initialise in declaration order, so heldRecorder already exists when this reference
    // is bound.
    Recorder& recorder = *heldRecorder;
    std::shared_ptr<MailComposeViewController> composer = std::make_shared<MailComposeViewController>();
};

}  // namespace

TEST_F(MailTest, mailCanBeSentOnlyWhenTheAccountsFileListsAnAccount) {
    // Only an accounts array holding a usable string enables sending. A missing file, unparsable
    // text, an empty array, an array of an integer and an empty string, and a bare string all
    // disable it.
    struct Case {
        const char* contents;
        bool canSend;
    } cases[] = {
        {nullptr, false},
        {"garbage", false},
        {"<plist><dict><key>accounts</key><array/></dict></plist>", false},
        {"<plist><dict><key>accounts</key><array><integer>1</integer><string></string></array></dict></plist>", false},
        {"<plist><dict><key>accounts</key><string>me@example.com</string></dict></plist>", false},
        {"<plist><dict><key>accounts</key><array><string>me@example.com</string></array></dict></plist>", true},
    };
    for (const Case& c : cases) {
        // Each case starts with no file; removing a missing path just returns false.
        fs::remove(root.real(MailAccounts::devicePath));
        if (c.contents) root.write(MailAccounts::devicePath, c.contents);
        EXPECT_EQ(MailComposeViewController::canSendMail(), c.canSend) << (c.contents ? c.contents : "no file");
    }
}

TEST_F(MailTest, addingAnAccountKeepsTheOthersAndWhateverElseTheFileHolds) {
    // The file already holds an unrelated version key, which must survive both additions.
    root.write(MailAccounts::devicePath, foundation::PropertyList::toXml(Value::Dictionary{{"version", 2}}));
    EXPECT_TRUE(MailAccounts::addAccount("a@example.com"));
    EXPECT_TRUE(MailAccounts::addAccount("b@example.com"));
    // Accounts keep the order in which they were added.
    EXPECT_EQ(MailAccounts::accounts(), (std::vector<std::string>{"a@example.com", "b@example.com"}));
    EXPECT_EQ((*foundation::PropertyList::readDictionary(root.real(MailAccounts::devicePath)))["version"], Value(2));
    EXPECT_TRUE(MailComposeViewController::canSendMail());
}

TEST_F(MailTest, sendWritesOneMessageFileIntoTheOutboxAndReportsSent) {
    MailAccounts::addAccount("me@example.com");
    const std::string path = composer->send();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(outbox(), std::vector<std::string>{path});
    EXPECT_EQ(fs::path(path).extension(), ".eml");
    // From is the account added above. Lines end in CRLF, and the body's three newlines become
    // CRLFs after the blank line that ends the headers.
    EXPECT_EQ(root.read(MailAccounts::outboxDevicePath + "/" + fs::path(path).filename().string()),
              "From: me@example.com\r\nTo: support@example.com\r\nSubject: Ampora_1.7.5\r\n"
              "Date: Tue, 04 Mar 2025 10:05:00 +0000\r\nMIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n\r\n\r\n\r\nline");
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_EQ(recorder.outcomes[0].result, MailComposeResult::Sent);
    EXPECT_EQ(recorder.outcomes[0].error, std::nullopt);
}

// The clock is fixed, so both sends share a timestamp, yet the file names must differ; no account
// is added, and sending goes ahead without one.
TEST_F(MailTest, twoSendsInTheSameMillisecondGiveTwoFiles) {
    composer->send();
    composer->send();
    EXPECT_EQ(outbox().size(), 2u);
}

TEST_F(MailTest, cancelReportsCancelledAndWritesNothing) {
    composer->cancel();
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_EQ(recorder.outcomes[0].result, MailComposeResult::Cancelled);
    EXPECT_TRUE(outbox().empty());
}

TEST_F(MailTest, anOutboxThatCannotBeWrittenReportsFailedWithAReason) {
    // A plain file sits where the outbox folder should be, so the message can't be written and
    // send returns an empty path.
    root.write(MailAccounts::outboxDevicePath, "a file where the folder should be");
    EXPECT_EQ(composer->send(), "");
    ASSERT_EQ(recorder.outcomes.size(), 1u);
    EXPECT_EQ(recorder.outcomes[0].result, MailComposeResult::Failed);
    EXPECT_TRUE(recorder.outcomes[0].error.has_value());
}

TEST_F(MailTest, theComposeScreenShowsTheMessageAndItsButtonsSendAndCancel) {
    composer->setToRecipients({"a@example.com", "b@example.com"});
    auto view = composer->view();
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<ui::Button>> buttons;
    std::function<void(const std::shared_ptr<ui::View>&)> walk = [&](const std::shared_ptr<ui::View>& v) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) texts.push_back(label->text());
        if (auto button = std::dynamic_pointer_cast<ui::Button>(v)) buttons.push_back(button);
        for (auto& sub : v->subviews()) walk(sub);
    };
    view->layoutIfNeeded();
    walk(view);
    // Recipients are joined with a comma and a space; the body label shows the text as set,
    // newlines included.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"To: a@example.com, b@example.com", "Subject: Ampora_1.7.5", "\n\n\nline"}));
    ASSERT_EQ(buttons.size(), 2u);
    // Buttons are collected in view order: the first cancels and the second sends, as the recorded
    // order shows.
    buttons[0]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    buttons[1]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_EQ(recorder.outcomes.size(), 2u);
    EXPECT_EQ(recorder.outcomes[0].result, MailComposeResult::Cancelled);
    EXPECT_EQ(recorder.outcomes[1].result, MailComposeResult::Sent);
}

TEST(MailMessage, headersCarryNoLineBreakOfTheirOwnAndAnAccentedSubjectIsEncoded) {
    // Arguments: an empty sender, one recipient with an embedded CRLF, a subject with a newline
    // and a non-ASCII character, an HTML body with its flag set, and time 0.
    mail::MailMessage message{"", {"x@example.com\r\nBcc: evil@example.com"}, "Caf\xc3\xa9\nBcc: y", "<b>hi</b>", true,
                              0};
    const std::string text = message.text();
    // Each CR and LF becomes a space, so the extra text stays inside the To header.
    EXPECT_NE(text.find("To: x@example.com  Bcc: evil@example.com\r\n"), std::string::npos) << text;
    // A non-ASCII subject is sent as a single-line UTF-8 base64 encoded word.
    EXPECT_NE(text.find("Subject: =?UTF-8?B?Q2Fmw6kgQmNjOiB5?=\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
    // An empty sender means no From header at all.
    EXPECT_EQ(text.find("From:"), std::string::npos);
    EXPECT_EQ(mail::MailMessage::formatDate(0), "Thu, 01 Jan 1970 00:00:00 +0000");
}
