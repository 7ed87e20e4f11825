/*
 * Reads and writes one row's setting in its domain property list. pathFor builds the file path
 * from the row's "defaults" entry under the device root, and read falls back to the row's
 * "default". write reads, changes and rewrites the whole dictionary before posting the row's
 * notification.
 */
#include "platform/prefs/PreferenceDomain.h"

#include <filesystem>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/notify/Notify.h"

namespace prefs {

namespace {

// A non-string entry counts as absent, so a numeric "defaults" or "key" gives an empty string and
// the callers treat the row as unbound.
std::string stringProperty(const Specifier& specifier, const std::string& key) {
    const foundation::Value value = specifier.propertyForKey(key);
    return value.isString() ? value.stringValue() : std::string();
}

}  // namespace

std::string PreferenceDomain::pathFor(const Specifier& specifier) {
    const std::string domain = stringProperty(specifier, "defaults");
    if (domain.empty()) return {};
    // For example "defaults" = "a.b" gives ".../Preferences/a.b.plist", mapped below the root of
    // the current device profile.
    return foundation::DeviceProfile::current().resolve("/var/mobile/Library/Preferences/" + domain + ".plist");
}

foundation::Value PreferenceDomain::read(const Specifier& specifier) {
    const std::string key = stringProperty(specifier, "key");
    const std::string path = pathFor(specifier);
    if (!key.empty() && !path.empty()) {
        const auto stored = foundation::PropertyList::readDictionary(path);
        if (stored && stored->contains(key)) return (*stored)[key];
    }
    return specifier.propertyForKey("default");
}

void PreferenceDomain::write(foundation::Value value, const Specifier& specifier) {
    const std::string key = stringProperty(specifier, "key");
    const std::string path = pathFor(specifier);
    if (key.empty() || path.empty()) return;
    foundation::PropertyList::Reading stored = foundation::PropertyList::readDictionaryWithReason(path);
    // Declined for the reader's own limits, the file may hold keys that cannot be seen here.
    if (stored.refusal == foundation::PropertyList::Refusal::overLimit) return;
    // A missing file, or any refusal other than overLimit, starts from an empty dictionary, so the
    // rewritten file then holds only this key.
    foundation::Value settings = std::move(stored.value).value_or(foundation::Value::Dictionary{});
    if (value.isNull())
        settings.mutableDictionary().erase(key);
    else
        settings.set(key, std::move(value));
    const auto& files = foundation::FileManager::defaultManager();
    // Creates the file's folder first so the atomic write has somewhere to land.
    files.createDirectoryAtPath(std::filesystem::path(path).parent_path().string(), true);
    if (!foundation::PropertyList::writeAtomically(settings, path)) return;
    const std::string notification = stringProperty(specifier, "PostNotification");
    if (!notification.empty()) notify::Notify::post(notification);
}

}  // namespace prefs
