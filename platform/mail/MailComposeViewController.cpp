/*
 * A mail compose screen that writes the message to the outbox folder instead of sending it over a
 * network. Setters store the fields and refresh the labels, which exist only after loadView, so
 * values set earlier appear when the view loads. The Send and Cancel buttons call send and cancel
 * through weak references, and both end in finish. finish tells the delegate the result while a
 * strong reference keeps the screen alive. The message text is built at send time from the first
 * account and the current clock.
 */
#include "platform/mail/MailComposeViewController.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/mail/MailAccounts.h"
#include "platform/mail/MailMessage.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"

namespace mail {

namespace {

// The content starts below the status bar and the navigation bar, at 20 + 44 = 64 points.
constexpr double statusBarHeight = 20;
constexpr double barHeight = 44;
constexpr double lineHeight = 44;
constexpr double margin = 15;

// Unique within the folder: the time in milliseconds, the process and a per-process count.
std::string freshOutboxFile(const std::string& folder) {
    // The counter is shared by every screen in the process and is atomic, so concurrent sends
    // never draw the same count.
    static std::atomic<unsigned> count{0};
    const auto millis = static_cast<long long>(foundation::Clock::secondsSince1970() * 1000);
    // The millisecond part is fixed, and each try raises the count: <millis>-<pid>-0.eml, then
    // -1.eml, until a name is unused.
    for (;;) {
        const std::string name =
            std::to_string(millis) + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++) + ".eml";
        const std::string path = (std::filesystem::path(folder) / name).string();
        if (!foundation::FileManager::defaultManager().fileExistsAtPath(path)) return path;
    }
}

std::shared_ptr<ui::Button> barButton(const std::string& title, std::function<void()> action) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::System);
    button->setTitle(title);
    // The frame is fixed at 60 by 30, and the action runs on touch-up inside.
    button->setFrame({0, 0, 60, 30});
    button->addTarget(std::move(action), ui::ControlEvent::TouchUpInside);
    return button;
}

std::shared_ptr<ui::Label> addLabel(ui::View& root, ui::Rect frame) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(ui::Font::systemFontOfSize(15));
    root.addSubview(label);
    return label;
}

}  // namespace

// Rereads the accounts file on each call.
bool MailComposeViewController::canSendMail() { return MailAccounts::hasAccount(); }

void MailComposeViewController::setSubject(const std::string& subject) {
    subject_ = subject;
    refreshLabels();
}

void MailComposeViewController::setMessageBody(const std::string& body, bool isHTML) {
    body_ = body;
    isHTML_ = isHTML;
    refreshLabels();
}

void MailComposeViewController::setToRecipients(std::vector<std::string> recipients) {
    to_ = std::move(recipients);
    refreshLabels();
}

std::string MailComposeViewController::messageText() const {
    const auto accounts = MailAccounts::accounts();
    // Without an account the sender is empty, and the date is the moment the text is built.
    MailMessage message{accounts.empty() ? std::string() : accounts.front(),
                        to_,
                        subject_,
                        body_,
                        isHTML_,
                        foundation::Clock::secondsSince1970()};
    return message.text();
}

std::string MailComposeViewController::send() {
    const std::string folder = MailAccounts::outboxPath();
    const auto& files = foundation::FileManager::defaultManager();
    // A folder that cannot be made gives an empty path, which fails the same way as a write error.
    const std::string path = files.createDirectoryAtPath(folder, true) ? freshOutboxFile(folder) : std::string();
    if (path.empty() || !files.writeAtomically(path, messageText())) {
        // The delegate hears the result before send returns. send returns an empty string on
        // failure and the new file's path on success.
        finish(MailComposeResult::Failed, "The message could not be written to the outbox.");
        return {};
    }
    finish(MailComposeResult::Sent, std::nullopt);
    return path;
}

void MailComposeViewController::cancel() { finish(MailComposeResult::Cancelled, std::nullopt); }

// The delegate may dismiss, and so drop the last outside reference to this screen.
void MailComposeViewController::finish(MailComposeResult result, std::optional<std::string> error) {
    // Keeps the screen alive until the delegate returns; this requires the screen to be owned by a
    // shared_ptr when finish runs.
    auto self = shared_from_this();
    if (auto listener = mailComposeDelegate()) listener->didFinishWithResult(*this, result, std::move(error));
}

void MailComposeViewController::loadView() {
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    auto root = std::make_shared<ui::View>(screen);
    root->setBackgroundColor(ui::Color::whiteColor());
    auto bar = makeBar(screen.width);
    root->addSubview(bar);
    // For example, To sits at y 64, Subject at 108, and the body at 160, screen.height minus 168
    // tall and never negative.
    const double top = statusBarHeight + barHeight;
    const double width = screen.width - 2 * margin;
    toLabel_ = addLabel(*root, {margin, top, width, lineHeight});
    subjectLabel_ = addLabel(*root, {margin, top + lineHeight, width, lineHeight});
    const double bodyTop = top + 2 * lineHeight + 8;
    bodyLabel_ = addLabel(*root, {margin, bodyTop, width, std::max(0.0, screen.height - bodyTop - 8)});
    bodyLabel_->setNumberOfLines(0);
    setView(root);
    refreshLabels();
}

std::shared_ptr<ui::NavigationBar> MailComposeViewController::makeBar(double width) {
    // The buttons hold only a weak reference, so they do not keep the screen alive through its own
    // view; a tap after the screen is gone does nothing.
    auto self = [weak = weakSelf(this)] { return weak.lock(); };
    auto item = std::make_shared<ui::NavigationItem>("New Message");
    item->setLeftBarButtonItem(ui::BarButtonItem::initWithCustomView(barButton("Cancel", [self] {
        if (auto screen = self()) screen->cancel();
    })));
    item->setRightBarButtonItem(ui::BarButtonItem::initWithCustomView(barButton("Send", [self] {
        if (auto screen = self()) screen->send();
    })));
    auto bar = std::make_shared<ui::NavigationBar>(ui::Rect{0, statusBarHeight, width, barHeight});
    bar->setItems({item});
    return bar;
}

void MailComposeViewController::refreshLabels() {
    // Before loadView no labels exist; loadView calls this again once they do.
    if (!toLabel_) return;
    std::string to;
    // Addresses are joined with ", ": a and b give "To: a, b", and no recipients give "To: ".
    for (const std::string& address : to_) to += (to.empty() ? "" : ", ") + address;
    toLabel_->setText("To: " + to);
    subjectLabel_->setText("Subject: " + subject_);
    bodyLabel_->setText(body_);
}

}  // namespace mail
