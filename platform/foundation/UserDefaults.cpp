/*
 * Keeps one property-list file's settings in memory. loadLocked loads them lazily, and a pending
 * map records sets and removals until synchronize merges them over a fresh read and writes the
 * file atomically. Every public reader and writer takes mutex_ and then calls loadLocked, so
 * values_ is present after that point. The Locked helpers expect the mutex to be held already.
 * standard() hands out a process-wide instance whose path comes from the main bundle and the
 * device profile.
 */
#include "platform/foundation/UserDefaults.h"

#include <atomic>
#include <filesystem>
#include <list>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/PropertyListNodes.h"

namespace foundation {

namespace {

const char* const defaultBundleIdentifier = "com.quenvar.Ampora";
const char* const preferencesFolder = "/var/mobile/Library/Preferences/";

Value::Dictionary contentOf(PropertyList::Reading& file) {
    // A reading without a value gives an empty dictionary; otherwise the dictionary is moved out
    // of the reading rather than copied.
    return file.value ? std::move(file.value->mutableDictionary()) : Value::Dictionary{};
}

std::string standardPath() {
    std::string identifier = Bundle::main().objectForInfoDictionaryKey("CFBundleIdentifier").stringValue();
    // An absent key reads as a null value whose stringValue is empty, so the default identifier is
    // used.
    if (identifier.empty()) identifier = defaultBundleIdentifier;
    return DeviceProfile::current().resolve(preferencesFolder + identifier + ".plist");
}

// Every standard instance ever made stays alive, so references handed out never dangle.
std::mutex standardMutex;
std::list<UserDefaults> standardInstances;
std::atomic<UserDefaults*> standardInstance{nullptr};

}  // namespace

UserDefaults& UserDefaults::standard() {
    // Double-checked: after the first call, the lock-free load serves every call, and the second
    // load under the lock keeps two racing first callers from each creating an instance.
    if (UserDefaults* defaults = standardInstance.load()) return *defaults;
    std::lock_guard lock(standardMutex);
    // std::list never relocates its elements, so the stored pointer and every reference already
    // returned stay valid as later instances are added.
    if (!standardInstance.load()) standardInstance.store(&standardInstances.emplace_back(standardPath()));
    return *standardInstance.load();
}

void UserDefaults::resetStandard() {
    std::lock_guard lock(standardMutex);
    // Only the pointer is cleared; the old instance stays in the list, so references to it remain
    // usable.
    standardInstance.store(nullptr);
}

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {}

void UserDefaults::loadLocked() const {
    if (values_) return;
    PropertyList::Reading file = PropertyList::readDictionaryWithReason(path_);
    // Only an over-limit refusal marks the file declined; any other failure reads as an empty file
    // that a later synchronize may replace.
    declined_ = file.refusal == PropertyList::Refusal::overLimit;
    values_ = contentOf(file);
}

Value UserDefaults::objectForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    loadLocked();
    const auto found = values_->find(key);
    return found == values_->end() ? Value() : found->second;
}

long long UserDefaults::integerForKey(const std::string& key) const { return objectForKey(key).longLongValue(); }
double UserDefaults::doubleForKey(const std::string& key) const { return objectForKey(key).doubleValue(); }
bool UserDefaults::boolForKey(const std::string& key) const { return objectForKey(key).boolValue(); }
std::string UserDefaults::stringForKey(const std::string& key) const { return objectForKey(key).stringValue(); }

Value UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    loadLocked();
    return Value(*values_);
}

void UserDefaults::setObject(const std::string& key, Value value) {
    // Routed before locking, because removeObjectForKey takes the same non-recursive mutex.
    if (value.isNull()) return removeObjectForKey(key);
    std::lock_guard lock(mutex_);
    loadLocked();
    (*values_)[key] = value;
    // Both maps change: reads see the value at once, and synchronize can replay it over whatever
    // another writer left in the file.
    pending_[key] = std::move(value);
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    loadLocked();
    values_->erase(key);
    // The nullopt entry makes synchronize erase the key from the re-read file as well, even if the
    // key was absent here.
    pending_[key] = std::nullopt;
}

std::uint64_t UserDefaults::freeNodes() const {
    std::lock_guard lock(mutex_);
    return freeNodesLocked();
}

std::uint64_t UserDefaults::freeNodesLocked() const {
    loadLocked();
    const std::uint64_t used = PropertyListNodes::ofXmlFile(*values_);
    // Saturates at 0: a declined file, or one already at or past maxNodes, leaves no room instead
    // of wrapping the unsigned subtraction.
    return declined_ || used >= PropertyList::maxNodes ? 0 : PropertyList::maxNodes - used;
}

bool UserDefaults::hasRoomFor(const std::string& key, const Value& value) const {
    std::lock_guard lock(mutex_);
    const std::uint64_t free = freeNodesLocked();
    // declined_ is read only after freeNodesLocked, because its loadLocked may be the first read
    // and the one that sets it.
    if (declined_) return false;
    const auto present = values_->find(key);
    // Replacing a key frees its old entry's nodes: with 10 free, an old entry of 4 and a new one
    // of 12, 12 <= 14 allows it.
    const std::uint64_t freed = present == values_->end() ? 0 : PropertyListNodes::ofEntry(present->second);
    return PropertyListNodes::ofEntry(value) <= free + freed;
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    // The file is read afresh instead of relying on values_, so keys that other writers added
    // since the load survive the merge.
    PropertyList::Reading file = PropertyList::readDictionaryWithReason(path_);
    // A file this reader declines for its limits may hold what others wrote: it is not ours to
    // replace, so the changes stay pending, as with an unwritable folder.
    declined_ = file.refusal == PropertyList::Refusal::overLimit;
    if (declined_) return false;
    Value::Dictionary merged = contentOf(file);
    // With nothing pending, the fresh read simply becomes the in-memory view and no write happens.
    if (pending_.empty()) {
        values_ = std::move(merged);
        return true;
    }
    for (const auto& [key, value] : pending_) {
        if (value)
            merged.insert_or_assign(key, *value);
        else
            merged.erase(key);
    }
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    if (!folder.empty()) FileManager::defaultManager().createDirectoryAtPath(folder, true);
    // On a failed write, values_ and pending_ are left as they were, so the next synchronize tries
    // the same changes again.
    if (!PropertyList::writeAtomically(Value(merged), path_)) return false;
    values_ = std::move(merged);
    pending_.clear();
    return true;
}

}  // namespace foundation
