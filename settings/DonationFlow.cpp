/*
 * Runs the donation alerts as a chain. Each show call builds an alert tagged with its step, and
 * clickedButtonAtIndex reads that tag to pick the next alert, so the flow itself keeps no state
 * between clicks. The appeal leads to the currency choice, the currency leads to one of two amount
 * lists, and an amount opens its page from the addresses held since construction.
 */
#include "settings/DonationFlow.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"

DonationFlow::DonationFlow(foundation::Bundle& paneBundle, PaneAddresses addresses)
    : paneBundle_(paneBundle), addresses_(std::move(addresses)) {}

void DonationFlow::showAppeal(const std::weak_ptr<ui::AlertViewDelegate>& delegate) {
    show(appealTag, localized("donateCall"), {localized("donate")}, delegate);
}

void DonationFlow::showCurrencyChoice(const std::weak_ptr<ui::AlertViewDelegate>& delegate) {
    // The button order is what clickedButtonAtIndex reads: index 1 is euro and 2 is dollar, after
    // cancel at 0.
    show(currencyTag, localized("donateMessage"), {"€ (EUR)", "$ (USD)"}, delegate);
}

bool DonationFlow::clickedButtonAtIndex(ui::AlertView& alert, long index) {
    switch (alert.tag()) {
        case appealTag:
            // Only the "donate" button at 1 goes on; cancel at 0 just closes the appeal, and the
            // click still counts as handled.
            if (index == 1) showCurrencyChoice(alert.delegate());
            return true;
        case currencyTag:
            // The order of the amount buttons must match the order of the pages in PaneAddresses:
            // index 3 here is "5 €" and opens euroPages[2].
            if (index == 1)
                show(euroTag, {}, {"1 €", "2 €", "5 €", "10 €", "20 €", "50 €"}, alert.delegate());
            else if (index == 2)
                show(dollarTag, {}, {"$1", "$2", "$5", "$10", "$20", "$50"}, alert.delegate());
            return true;
        case euroTag:
            openPage(addresses_.euroPages, index);
            return true;
        case dollarTag:
            openPage(addresses_.dollarPages, index);
            return true;
        // Tags the flow never sets, such as another alert answered by the same delegate, are left
        // to the caller.
        default:
            return false;
    }
}

// A key the table lacks shows as the key itself.
std::string DonationFlow::localized(const std::string& key) const {
    return paneBundle_.localizedString(key, "", stringTable);
}

// Every alert of the flow has the localised "back" as its cancel button (index 0).
void DonationFlow::show(long tag, const std::string& message, std::vector<std::string> buttons,
                        const std::weak_ptr<ui::AlertViewDelegate>& delegate) {
    // lock() gives the alert a strong delegate; if the delegate is already gone, the alert gets an
    // empty pointer instead.
    auto alert = std::make_shared<ui::AlertView>(localized("donate"), message, delegate.lock(), localized("back"),
                                                 std::move(buttons));
    // This tag is the only thing clickedButtonAtIndex switches on when the button press comes
    // back.
    alert->setTag(tag);
    alert->show();
}

// The cancel button (0) and indices beyond the six amounts open nothing.
void DonationFlow::openPage(const PaneAddresses::DonationPages& pages, long index) {
    // Index 6 gives pages[5], the 50 amount; index 0 or 7 gives an empty string, as does a slot
    // whose configured address was rejected.
    const std::string page = PaneAddresses::donationPage(pages, index);
    if (!page.empty()) ui::Application::sharedApplication().openURL(page);
}
