/*
 * Reads and appends to the device's list of mail accounts, a property list whose real path is
 * resolved through the current device profile on every call.
 */
#include "platform/mail/MailAccounts.h"

#include <filesystem>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"

namespace mail {

namespace {

std::string accountsFile() { return foundation::DeviceProfile::current().resolve(MailAccounts::devicePath); }

}  // namespace

std::vector<std::string> MailAccounts::accounts() {
    std::vector<std::string> addresses;
    const auto file = foundation::PropertyList::readDictionary(accountsFile());
    if (!file) return addresses;
    for (const foundation::Value& entry : (*file)["accounts"].array()) {
        if (entry.isString() && !entry.stringValue().empty()) addresses.push_back(entry.stringValue());
    }
    return addresses;
}

bool MailAccounts::addAccount(const std::string& address) {
    const std::string path = accountsFile();
    // Whatever else the file holds is kept.
    foundation::Value file = foundation::PropertyList::readDictionary(path).value_or(foundation::Value::Dictionary{});
    foundation::Value::Array list = file["accounts"].array();
    list.emplace_back(address);
    file.set("accounts", std::move(list));
    // The parent folders are made first so that the file can be written under a fresh device root;
    // the result returned is the write's.
    foundation::FileManager::defaultManager().createDirectoryAtPath(std::filesystem::path(path).parent_path().string(),
                                                                    true);
    return foundation::PropertyList::writeAtomically(file, path);
}

std::string MailAccounts::outboxPath() { return foundation::DeviceProfile::current().resolve(outboxDevicePath); }

}  // namespace mail
