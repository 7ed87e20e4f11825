/*
 * Gives each test a device of its own and an app bundle of its own under a temporary folder. SetUp
 * pins the device profile and a virtual clock, then writes the bundle's information list, strings
 * and certificate. setInfo and useServer edit the in-memory list, and each edit goes through
 * writeBundle, which rewrites Info.plist and makes the bundle and standard defaults start over so
 * later reads see the new entries. defaultsOnDisk and shownAlerts read back what the code under
 * test left behind.
 */
#include "tests/app/services/ServerSettingsFixture.h"

#include <fstream>

#include "app/services/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"

namespace fs = std::filesystem;

void ServerSettingsFixture::SetUp() {
    // The base setup runs first: the clock below reads main.loop and the bundle copies from
    // certificates.
    LoopbackTest::SetUp();
    foundation::DeviceProfile profile;
    profile.root = (folder / "device").string();
    profile.machine = "iPhone7,2";
    profile.systemVersion = "10.2";
    foundation::DeviceProfile::setCurrent(profile);
    // At loop time 0 the clock reads startSince2001 (600,000,000 s) past 2001, shifted to a 1970
    // count by adding the offset; advancing the loop advances it.
    foundation::Clock::setSource(
        [this] { return foundation::Clock::secondsFrom1970To2001 + startSince2001 + main.loop.now(); });
    // The host keys are left out until useServer adds them, so a fresh bundle names no server.
    info_ = {{"CFBundleIdentifier", "com.quenvar.Ampora"},
             {"CFBundleShortVersionString", "1.7.5"},
             {AppSettings::statisticsFieldNameKey, fieldName},
             {AppSettings::statisticsFieldValueKey, fieldValue}};
    fs::create_directories(folder / "Ampora.app" / "en.lproj");
    std::ofstream(folder / "Ampora.app" / "en.lproj" / "Localizable.strings") << "\"back\" = \"Back\";\n";
    fs::copy_file(certificates.path("ca.cer"), folder / "Ampora.app" / "ca.cer");
    writeBundle();
}

void ServerSettingsFixture::setInfo(const std::string& key, foundation::Value value) {
    if (value.isNull())
        info_.erase(key);
    else
        info_[key] = std::move(value);
    writeBundle();
}

void ServerSettingsFixture::useServer(const net::LoopbackServer& server) {
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    info_[AppSettings::noticeHostKey] = host;
    info_[AppSettings::statisticsHostKey] = host;
    writeBundle();
}

void ServerSettingsFixture::writeBundle() {
    const fs::path bundle = folder / "Ampora.app";
    ASSERT_TRUE(foundation::PropertyList::writeAtomically(foundation::Value(info_), (bundle / "Info.plist").string()));
    // A fresh bundle object: the old one keeps its cached information dictionary.
    foundation::Bundle::setMainPath(bundle.string());
    foundation::UserDefaults::resetStandard();
}

foundation::Value ServerSettingsFixture::defaultsOnDisk() const {
    // An absent or unreadable file gives a null Value.
    return foundation::PropertyList::read(foundation::UserDefaults::standard().path()).value_or(foundation::Value());
}

std::vector<std::shared_ptr<ui::AlertView>> ServerSettingsFixture::shownAlerts() {
    std::vector<std::shared_ptr<ui::AlertView>> alerts;
    // The open alert, if any, comes first, then the waiting ones in their order.
    if (auto open = ui::AlertCenter::shared().openAlert()) alerts.push_back(open);
    for (auto& waiting : ui::AlertCenter::shared().waitingAlerts()) alerts.push_back(waiting);
    return alerts;
}
