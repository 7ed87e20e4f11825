#pragma once

#include <string>
#include <vector>

namespace mail {

// The device's mail accounts: the property list "/var/mobile/Library/Mail/Accounts.plist" below
// the device root, a dictionary whose "accounts" array holds one address string per account.
// A missing or malformed file means no account.
class MailAccounts {
public:
    static inline const std::string devicePath = "/var/mobile/Library/Mail/Accounts.plist";
    // Sent messages go here, one "<unique name>.eml" file each.
    static inline const std::string outboxDevicePath = "/var/mobile/Library/Mail/Outbox";

    // Addresses in the file's order; entries that are no string, or empty, are skipped.
    static std::vector<std::string> accounts();
    static bool hasAccount() { return !accounts().empty(); }
    // Appends an account and rewrites the file atomically (folders made as needed); false when
    // the file could not be written. For tests and for setting up a device root.
    static bool addAccount(const std::string& address);
    // The outbox folder as a real path below the device root.
    static std::string outboxPath();
};

}  // namespace mail
