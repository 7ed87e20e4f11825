#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/mail/MailComposeDelegate.h"
#include "platform/prefs/ListController.h"
#include "platform/ui/AlertView.h"
#include "settings/DonationFlow.h"
#include "settings/PaneAddresses.h"

// The pane's list controller. It owns the settings file: every new controller completes the file
// with its defaults, rows read the file afresh on every call, and every change rewrites the whole
// file at once and then (except for the three battery-icon keys) posts the row's notification. A
// change the file did not take posts nothing, and its row shows the stored value again.
// It also runs the pane's buttons: the home-screen restart, the support mail, the web pages and
// the donation flow, and is the delegate of its alerts and its mail composer.
class amporaSettingsController : public prefs::ListController,
                                 public ui::AlertViewDelegate,
                                 public mail::MailComposeDelegate {
public:
    using SpecifierList = std::vector<std::shared_ptr<prefs::Specifier>>;

    static inline const std::string installPath = "/Library/PreferenceBundles/amporaSettings.bundle";
    static inline const std::string specifierListName = "ampora";
    static constexpr long refusalAlertTag = 98567;

    // Sets deviceString and orientation and completes the settings file.
    amporaSettingsController();

    std::string className() const override { return "amporaSettingsController"; }

    // The row list "ampora", loaded and localised on first use.
    SpecifierList specifiers() override;
    // Loads with this controller as target whatever target is given; holds the charging-indicator
    // row and lists it only while "hideBatterySymbol2" reads true on system 7.0 or later.
    SpecifierList loadSpecifiersFromPlistName(const std::string& name, prefs::ListController* target) override;
    // Names, footers and value titles through the pane bundle's default string table, in place;
    // a text the table lacks stays as it is.
    SpecifierList& localizedSpecifiersWithSpecifiers(SpecifierList& specifiers);

    foundation::Value readPreferenceValue(prefs::Specifier& specifier) override;
    void setPreferenceValue(foundation::Value value, prefs::Specifier& specifier) override;
    void setPreferences(foundation::Value value, prefs::Specifier& specifier);
    void setOptions(foundation::Value value, prefs::Specifier& specifier);
    void setTemperatureUnit(foundation::Value value, prefs::Specifier& specifier);
    void setBatterySymbol2(foundation::Value value, prefs::Specifier& specifier);
    void setChargingIndicator(foundation::Value value, prefs::Specifier& specifier);
    void setAdDisabled(foundation::Value value, prefs::Specifier& specifier);

    foundation::Value valueForSpecifier(prefs::Specifier& specifier);
    // The battery's serial number, or "Not found".
    foundation::Value serialForSpecifier(prefs::Specifier& specifier);

    // On a tablet the header cell follows the controller's orientation.
    void willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation, double) override;
    // The machine identifier; empty when the kernel query fails.
    static std::string platform();

    std::shared_ptr<prefs::Specifier> chargingIndicatorSpec() const { return chargingIndicatorSpec_; }
    void setChargingIndicatorSpec(std::shared_ptr<prefs::Specifier> row) { chargingIndicatorSpec_ = std::move(row); }
    // A second held row for the temperature-unit setter. Nothing in the pane assigns it, so the
    // setter's insert and remove requests are skipped while it is empty.
    std::shared_ptr<prefs::Specifier> customSpec() const { return customSpec_; }
    void setCustomSpec(std::shared_ptr<prefs::Specifier> row) { customSpec_ = std::move(row); }

    // Button rows.
    void respring();
    void donate();
    void contact();
    void openFAQ();
    void openCredits();
    void openTweaks();

    void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
    void didFinishWithResult(mail::MailComposeViewController& composer, mail::MailComposeResult result,
                             std::optional<std::string> error) override;

    // The pane bundle by its install path: string tables and the pane's addresses.
    static foundation::Bundle& paneBundle();

private:
    void registerSelectors();
    // setPreferenceValue, telling whether the change was stored; what follows a change (the
    // notification, a row shown or hidden, the donation appeal) follows only a stored one.
    bool storePreferenceValue(foundation::Value value, prefs::Specifier& specifier);
    // Makes the listed row's cell again from the stored value.
    void showStoredValue(const prefs::Specifier& specifier);
    void insertAfter(const std::shared_ptr<prefs::Specifier>& row, const prefs::Specifier& changed);
    static void openPage(const std::string& url);

    std::shared_ptr<prefs::Specifier> chargingIndicatorSpec_;
    std::shared_ptr<prefs::Specifier> customSpec_;
    PaneAddresses addresses_;
    DonationFlow donationFlow_;
};
