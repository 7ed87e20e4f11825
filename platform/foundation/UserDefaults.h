#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace foundation {

// A property-list file of settings by key. The file is read once, at the first use; changes stay
// in memory until synchronize() writes them. A missing or unreadable file reads as empty and is
// replaced only when something was set and is synchronized. The file is never written beyond what
// its reader takes (PropertyList's limits), and one the reader declines for them is never written
// over: it may hold what others wrote.
class UserDefaults {
public:
    // The app's defaults: "/var/mobile/Library/Preferences/<bundle identifier>.plist" below the
    // device root, the identifier being the main bundle's "CFBundleIdentifier" (by default
    // "com.quenvar.Ampora").
    static UserDefaults& standard();
    // The next standard() starts afresh from the current device profile and main bundle, for tests
    // and programs that change either. Unsynchronized changes are dropped; references to the old
    // defaults stay valid.
    static void resetStandard();

    explicit UserDefaults(std::string path);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::string& path() const { return path_; }

    // A null value when the key is absent.
    Value objectForKey(const std::string& key) const;
    // By the platform's reading rules; 0, false or empty when absent.
    long long integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    std::string stringForKey(const std::string& key) const;
    Value dictionaryRepresentation() const;

    // Setting a null value removes the key.
    void setObject(const std::string& key, Value value);
    void removeObjectForKey(const std::string& key);

    // How many more values and keys the file takes before its reader declines it (an entry takes
    // PropertyListNodes::ofEntry of its value); none while the file is one the reader declines.
    std::uint64_t freeNodes() const;
    // Whether the file still takes key set to value.
    bool hasRoomFor(const std::string& key, const Value& value) const;

    // Writes the pending changes over what the file holds now (so keys changed by another writer
    // survive), atomically, creating missing folders. With nothing pending it re-reads the file.
    // False when the file could not be written or its reader would decline the result (nothing is
    // then written); the changes then stay pending.
    bool synchronize();

private:
    void loadLocked() const;
    std::uint64_t freeNodesLocked() const;

    std::string path_;
    mutable std::mutex mutex_;
    mutable std::optional<Value::Dictionary> values_;
    // The file was declined for the reader's limits when last read.
    mutable bool declined_ = false;
    std::map<std::string, std::optional<Value>> pending_;  // nullopt: removed
};

}  // namespace foundation
