#pragma once

#include <memory>
#include <string>
#include <vector>

#include "settings/PaneAddresses.h"

namespace foundation {
class Bundle;
}

namespace ui {
class AlertView;
class AlertViewDelegate;
}  // namespace ui

// The donation alerts: an appeal after ads are switched off, then the currency, then the amount,
// which opens one of the hosted donation pages outside the pane. Nothing of the flow is stored;
// the alerts' tags are its only state, and each alert hands its delegate on to the next. Titles,
// messages and the cancel button come from the pane bundle's string table "ampora"; the currency
// and amount buttons are fixed texts.
class DonationFlow {
public:
    enum Tag : long { appealTag = 1, currencyTag = 2, euroTag = 3, dollarTag = 4 };

    static inline const std::string stringTable = "ampora";

    // paneBundle holds the string table.
    DonationFlow(foundation::Bundle& paneBundle, PaneAddresses addresses);

    // delegate hears every alert of the flow and hands the clicks back to clickedButtonAtIndex.
    void showAppeal(const std::weak_ptr<ui::AlertViewDelegate>& delegate);
    void showCurrencyChoice(const std::weak_ptr<ui::AlertViewDelegate>& delegate);

    // Moves the flow on for a pressed button of one of its alerts; the next alert gets the pressed
    // one's delegate. False for an alert of another tag; an index the alert does not name does
    // nothing.
    bool clickedButtonAtIndex(ui::AlertView& alert, long index);

private:
    std::string localized(const std::string& key) const;
    void show(long tag, const std::string& message, std::vector<std::string> buttons,
              const std::weak_ptr<ui::AlertViewDelegate>& delegate);
    void openPage(const PaneAddresses::DonationPages& pages, long index);

    foundation::Bundle& paneBundle_;
    PaneAddresses addresses_;
};
