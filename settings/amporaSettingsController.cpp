/*
 * Runs the pane's list controller. Construction reads the addresses, points the list at the pane
 * bundle, records the device and orientation globals, fills in the settings defaults and registers
 * the named setters, getters and actions the rows call. Reads go straight to the settings file,
 * with the row's default as fallback. Writes go through storePreferenceValue, which writes first,
 * then posts the row's notification, and refreshes the row when the write fails. The
 * charging-indicator row is held aside and inserted or removed as the battery-symbol switch
 * changes.
 */
#include "settings/amporaSettingsController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Sysctl.h"
#include "platform/foundation/SystemVersion.h"
#include "platform/iokit/Registry.h"
#include "platform/mail/MailComposeViewController.h"
#include "platform/notify/Notify.h"
#include "platform/process/Process.h"
#include "platform/ui/Application.h"
#include "settings/PaneGlobals.h"
#include "settings/RowLocalizer.h"
#include "settings/SettingsFile.h"
#include "settings/SupportMail.h"

using foundation::Value;
using prefs::Specifier;

namespace {

// Keys whose changes are written but never announced.
bool isSilentKey(const std::string& key) {
    // Only these three keys skip the notification step of storePreferenceValue; any other key
    // posts its row's PostNotification when the row names one.
    return key == "showChargingIndicator" || key == "hideBatterySymbol" || key == "hideBatterySymbol2";
}

// The indicator needs system version 7.0 or later; on older versions its row is never listed and
// its setter only shows a refusal alert.
bool chargingIndicatorIsAvailable() { return !foundation::SystemVersion::currentIsBelow("7.0"); }

// A missing or non-string property reads as empty, which callers treat as no key or no
// notification.
std::string stringProperty(const Specifier& specifier, const std::string& key) {
    const Value value = specifier.propertyForKey(key);
    return value.isString() ? value.stringValue() : std::string();
}

}  // namespace

amporaSettingsController::amporaSettingsController()
    : addresses_(PaneAddresses::fromInfoDictionary(paneBundle().infoDictionary())),
      donationFlow_(paneBundle(), addresses_) {
    // The row list, string tables and addresses all come from the bundle at the install path.
    setBundle(paneBundle());
    // The header cell reads both globals when it is made, so each new controller sets them here.
    deviceString = platform();
    orientation = static_cast<long>(interfaceOrientation());
    // Defaults are filled in at every opening; the result is not checked, so a failed write does
    // not stop the pane from opening.
    SettingsFile::onDevice().complete(foundation::Locale::current().usesMetricSystem());
    registerSelectors();
}

void amporaSettingsController::registerSelectors() {
    using Setter = void (amporaSettingsController::*)(Value, Specifier&);
    // Each selector name the row list uses maps to a member function that is called on this
    // controller.
    const std::array<std::pair<const char*, Setter>, 6> setters{{
        {"setPreferences:specifier:", &amporaSettingsController::setPreferences},
        {"setOptions:specifier:", &amporaSettingsController::setOptions},
        {"setTemperatureUnit:specifier:", &amporaSettingsController::setTemperatureUnit},
        {"setBatterySymbol2:specifier:", &amporaSettingsController::setBatterySymbol2},
        {"setChargingIndicator:specifier:", &amporaSettingsController::setChargingIndicator},
        {"setAdDisabled:specifier:", &amporaSettingsController::setAdDisabled},
    }};
    // A structured binding is copied into the lambda by name: clang 14 cannot capture one.
    for (const auto& [selector, setter] : setters)
        registerSetter(
            selector, [this, method = setter](Value value, Specifier& row) { (this->*method)(std::move(value), row); });
    // The version and serial rows read through these getters instead of the settings file.
    registerGetter("valueForSpecifier:", [this](Specifier& row) { return valueForSpecifier(row); });
    registerGetter("serialForSpecifier:", [this](Specifier& row) { return serialForSpecifier(row); });

    using Action = void (amporaSettingsController::*)();
    const std::array<std::pair<const char*, Action>, 6> actions{{
        {"respring", &amporaSettingsController::respring},
        {"donate", &amporaSettingsController::donate},
        {"contact", &amporaSettingsController::contact},
        {"openFAQ", &amporaSettingsController::openFAQ},
        {"openCredits", &amporaSettingsController::openCredits},
        {"openTweaks", &amporaSettingsController::openTweaks},
    }};
    for (const auto& [selector, action] : actions)
        registerAction(selector, [this, method = action] { (this->*method)(); });
}

// Every call resolves the bundle from installPath.
foundation::Bundle& amporaSettingsController::paneBundle() { return foundation::Bundle::bundleWithPath(installPath); }

amporaSettingsController::SpecifierList amporaSettingsController::specifiers() {
    // The list is loaded and localised once, then served from specifiers_ on every later call.
    if (!specifiers_) {
        specifiers_ = loadSpecifiersFromPlistName(specifierListName, this);
        localizedSpecifiersWithSpecifiers(*specifiers_);
        // A charging-indicator row held out of the list at load is put back later; it must then
        // read like the rows around it, not show its untranslated name.
        if (chargingIndicatorSpec_ && std::ranges::find(*specifiers_, chargingIndicatorSpec_) == specifiers_->end()) {
            // Localising this one-row list changes the held row itself, and that same row is what
            // setBatterySymbol2 later inserts.
            SpecifierList held{chargingIndicatorSpec_};
            localizedSpecifiersWithSpecifiers(held);
        }
    }
    return *specifiers_;
}

amporaSettingsController::SpecifierList amporaSettingsController::loadSpecifiersFromPlistName(const std::string& name,
                                                                                              prefs::ListController*) {
    // The base loader builds the rows; this override then picks out the indicator row and the
    // switch row by identifier, taking the first match of each.
    SpecifierList rows = prefs::ListController::loadSpecifiersFromPlistName(name, this);
    chargingIndicatorSpec_.reset();
    std::shared_ptr<Specifier> switchRow;
    for (const auto& row : rows) {
        if (!chargingIndicatorSpec_ && row->identifier() == "showChargingIndicator") chargingIndicatorSpec_ = row;
        if (!switchRow && row->identifier() == "hideBatterySymbol2") switchRow = row;
    }
    // The indicator row stays only when the switch row exists, its stored or default value is
    // true, and the system is 7.0 or later; for example, hideBatterySymbol2 stored as false drops
    // it.
    const bool shown = switchRow && readPreferenceValue(*switchRow).boolValue() && chargingIndicatorIsAvailable();
    // The row only leaves the list; chargingIndicatorSpec_ still holds it for a later insertion.
    if (chargingIndicatorSpec_ && !shown) std::erase(rows, chargingIndicatorSpec_);
    return rows;
}

amporaSettingsController::SpecifierList& amporaSettingsController::localizedSpecifiersWithSpecifiers(
    SpecifierList& specifiers) {
    RowLocalizer::localize(specifiers, paneBundle());
    return specifiers;
}

Value amporaSettingsController::readPreferenceValue(Specifier& specifier) {
    const std::string key = stringProperty(specifier, "key");
    if (!key.empty()) {
        // A stored value wins over the row's default, whatever its type; a row without a key reads
        // only its default.
        if (std::optional<Value> stored = SettingsFile::onDevice().valueForKey(key)) return *stored;
    }
    return specifier.propertyForKey("default");
}

void amporaSettingsController::setPreferenceValue(Value value, Specifier& specifier) {
    storePreferenceValue(std::move(value), specifier);
}

// The notification follows the write, so a listener always reads the new file. A change the file
// did not take is not announced, and its row, whose control already shows the change, is made
// again from the stored value.
bool amporaSettingsController::storePreferenceValue(Value value, Specifier& specifier) {
    const std::string key = stringProperty(specifier, "key");
    // A keyless row or a null value is refused like a failed write; setValue also refuses a file
    // that the reader declined for its limits.
    if (key.empty() || value.isNull() || !SettingsFile::onDevice().setValue(key, std::move(value))) {
        showStoredValue(specifier);
        return false;
    }
    if (isSilentKey(key)) return true;
    const std::string notification = stringProperty(specifier, "PostNotification");
    if (!notification.empty()) notify::Notify::post(notification);
    return true;
}

void amporaSettingsController::showStoredValue(const Specifier& specifier) {
    if (!specifiers_) return;
    // Rows are matched by address, because the framework hands over a reference; a row missing
    // from the cached list, such as a held-out one, is not reloaded.
    const auto found = std::ranges::find(*specifiers_, &specifier, &std::shared_ptr<Specifier>::get);
    if (found != specifiers_->end()) reloadSpecifier(*found);
}

void amporaSettingsController::setPreferences(Value value, Specifier& specifier) {
    storePreferenceValue(std::move(value), specifier);
}

void amporaSettingsController::setOptions(Value value, Specifier& specifier) {
    storePreferenceValue(std::move(value), specifier);
}

// customSpec is never assigned, so both requests are skipped and the list stays as it is. A row
// held there would be listed after the changed row while the unit is below 0 and no "iUnit" row
// is shown, and taken out again once the unit is 0 or more.
void amporaSettingsController::setTemperatureUnit(Value value, Specifier& specifier) {
    // The unit is read before the value is moved into the store.
    const int unit = value.intValue();
    if (!storePreferenceValue(std::move(value), specifier) || !customSpec_) return;
    const bool unitRowShown = specifierForID("iUnit") != nullptr;
    if (unit < 0 && !unitRowShown)
        insertAfter(customSpec_, specifier);
    else if (unit >= 0 && unitRowShown)
        removeSpecifier(customSpec_, true);
}

void amporaSettingsController::setBatterySymbol2(Value value, Specifier& specifier) {
    // The flag is read before the value is moved into the store.
    const bool hidden = value.boolValue();
    if (!storePreferenceValue(std::move(value), specifier) || !chargingIndicatorIsAvailable()) return;
    // The list itself tells whether the indicator row is shown. Hiding the symbol inserts the row,
    // showing it removes the row, and a list that already matches is left alone.
    const bool indicatorShown = specifierForID("showChargingIndicator") != nullptr;
    if (hidden && !indicatorShown)
        insertAfter(chargingIndicatorSpec_, specifier);
    else if (!hidden && indicatorShown)
        removeSpecifier(chargingIndicatorSpec_, true);
}

void amporaSettingsController::setChargingIndicator(Value value, Specifier& specifier) {
    if (chargingIndicatorIsAvailable()) {
        storePreferenceValue(std::move(value), specifier);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("iOS 7+ required", "The option is not available on iOS 6.",
                                                 weakSelf(this).lock(), "Ok");
    // The tag is none of the donation flow's, so a press on this alert's button does nothing.
    alert->setTag(refusalAlertTag);
    alert->show();
}

void amporaSettingsController::setAdDisabled(Value value, Specifier& specifier) {
    // Only the value 1 counts as switching ads off; a failed write shows no appeal.
    const bool adsSwitchedOff = value.intValue() == 1;
    if (storePreferenceValue(std::move(value), specifier) && adsSwitchedOff) donationFlow_.showAppeal(weakSelf(this));
}

Value amporaSettingsController::valueForSpecifier(Specifier&) { return Value(paneVersion); }

// Returns the power source's Serial value in whatever type it is stored. It returns "Not found"
// when the service, its properties or the key is missing.
Value amporaSettingsController::serialForSpecifier(Specifier&) {
    const std::optional<iokit::Service> service = iokit::Registry::getMatchingService("IOPMPowerSource");
    const std::optional<Value::Dictionary> properties = service ? service->createProperties() : std::nullopt;
    if (properties) {
        const auto serial = properties->find("Serial");
        if (serial != properties->end()) return serial->second;
    }
    return Value("Not found");
}

void amporaSettingsController::willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation, double) {
    // On phones, orientation keeps the value set when the controller was made.
    if (deviceStringIsTablet()) orientation = static_cast<long>(interfaceOrientation());
}

std::string amporaSettingsController::platform() {
    // A failed query leaves an empty identifier, which counts as not a tablet.
    return foundation::Sysctl::stringByName("hw.machine").value_or(std::string());
}

void amporaSettingsController::insertAfter(const std::shared_ptr<Specifier>& row, const Specifier& changed) {
    // An index below 0 means the changed row is not listed; in that case, or when no row is held,
    // nothing is inserted.
    const long index = indexOfSpecifier(changed);
    if (row && index >= 0) insertSpecifier(row, index + 1, true);
}

// The restart runs unconfirmed, and its result does not matter.
void amporaSettingsController::respring() { process::Process::system("killall SpringBoard"); }

// The donate button skips the appeal and starts at the currency choice.
void amporaSettingsController::donate() { donationFlow_.showCurrencyChoice(weakSelf(this)); }

void amporaSettingsController::contact() {
    // Without a mail account, the notice is shown instead of the composer.
    if (!mail::MailComposeViewController::canSendMail()) {
        SupportMail::showNoAccountAlert();
        return;
    }
    // The support address may be empty, and the composer then opens with no recipient.
    presentViewController(SupportMail::makeComposer(weakSelf(this), addresses_.supportAddress, deviceString,
                                                    foundation::SystemVersion::current()),
                          true);
}

// Each page is https on the configured host; without a valid host the URL is empty and nothing
// opens.
void amporaSettingsController::openFAQ() { openPage(addresses_.faqUrl()); }

void amporaSettingsController::openCredits() { openPage(addresses_.creditsUrl()); }

void amporaSettingsController::openTweaks() { openPage(addresses_.homeUrl()); }

// The refusal alert's button, like any tag outside the donation flow, does nothing.
void amporaSettingsController::clickedButtonAtIndex(ui::AlertView& alert, long index) {
    // The flow's handled flag is dropped, because this callback returns nothing.
    donationFlow_.clickedButtonAtIndex(alert, index);
}

// Whatever the outcome, the composer goes; a failed or cancelled mail is not reported.
void amporaSettingsController::didFinishWithResult(mail::MailComposeViewController&, mail::MailComposeResult,
                                                   std::optional<std::string>) {
    dismissViewControllerAnimated(true);
}

void amporaSettingsController::openPage(const std::string& url) {
    if (!url.empty()) ui::Application::sharedApplication().openURL(url);
}
