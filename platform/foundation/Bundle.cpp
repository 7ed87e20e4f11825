/*
 * Opens bundle folders and reads their info list, string tables and resource paths. Two
 * process-wide registries hand out bundles that are never freed. Main bundles sit in a list that
 * only grows, with the newest published through an atomic pointer. Bundles opened by path sit in a
 * map keyed by the folder that resolveInstallPath picks, from registered install paths first and
 * otherwise from the device profile. Each bundle caches its info dictionary and each string table
 * on first use, under its own mutex, so later changes to those files are not seen.
 */
#include "platform/foundation/Bundle.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <list>
#include <memory>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/ProgramLayout.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringTable.h"

namespace foundation {

namespace fs = std::filesystem;

namespace {

// Info lists and string tables are small; a larger file is not read.
constexpr std::size_t maxTableSize = 4 * 1024 * 1024;
// en.lproj comes before Base.lproj in both the string-table and resource lookups.
const char* const localizationFolders[] = {"en.lproj", "Base.lproj"};

// ".png" and "png" name the same type: withoutDot(".png") gives "png".
std::string withoutDot(const std::string& type) { return type.starts_with('.') ? type.substr(1) : type; }

// Every main bundle ever made stays alive, so references handed out never dangle.
std::mutex mainMutex;
// A std::list never moves its elements when one is added, so a reference taken from main()
// survives later setMainPath calls.
std::list<Bundle> mainBundles;
std::atomic<Bundle*> mainBundle{nullptr};

// Bundles opened by path, by folder, kept for the whole process for the same reason.
std::mutex pathMutex;
std::map<std::string, std::string> installPaths;
std::map<std::string, std::unique_ptr<Bundle>> pathBundles;

// "/a/b/" and "/a//b" name the same install path as "/a/b".
std::string normalInstallPath(const std::string& path) {
    std::string normal = fs::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.ends_with('/')) normal.pop_back();
    return normal;
}

}  // namespace

Bundle& Bundle::main() {
    // Once a main bundle is set, it is read without the lock. Otherwise the pointer is tested
    // again under the lock, so two first callers make only one bundle.
    if (Bundle* bundle = mainBundle.load()) return *bundle;
    std::lock_guard lock(mainMutex);
    if (!mainBundle.load()) mainBundle.store(&mainBundles.emplace_back(ProgramLayout::executableFolder()));
    return *mainBundle.load();
}

void Bundle::setMainPath(std::string path) {
    std::lock_guard lock(mainMutex);
    // Every call appends a new bundle, even for the same path; the earlier one stays in the list.
    mainBundle.store(&mainBundles.emplace_back(std::move(path)));
}

std::string Bundle::resolveInstallPath(const std::string& devicePath) {
    const std::string key = normalInstallPath(devicePath);
    {
        std::lock_guard lock(pathMutex);
        // A registered install path wins. The lock is released before DeviceProfile is asked.
        if (const auto found = installPaths.find(key); found != installPaths.end()) return found->second;
    }
    return DeviceProfile::current().resolve(key);
}

void Bundle::registerInstallPath(const std::string& installPath, const std::string& folder) {
    std::lock_guard lock(pathMutex);
    installPaths[normalInstallPath(installPath)] = folder;
}

Bundle& Bundle::bundleWithPath(const std::string& devicePath) {
    const std::string folder = resolveInstallPath(devicePath);
    std::lock_guard lock(pathMutex);
    // The key is the resolved folder, so two device paths that resolve to one folder share a
    // Bundle. operator[] inserts a null entry that is filled just below.
    auto& bundle = pathBundles[folder];
    if (!bundle) bundle = std::make_unique<Bundle>(folder);
    return *bundle;
}

Bundle::Bundle(std::string path) : path_(std::move(path)) {}

const Value& Bundle::infoDictionary() {
    std::lock_guard lock(mutex_);
    if (!info_) {
        std::optional<Value> info = PropertyList::readDictionary((fs::path(path_) / "Info.plist").string());
        // A missing file, or one that is not a dictionary, caches an empty dictionary, so the file
        // is not read again.
        info_ = info ? std::move(*info) : Value(Value::Dictionary{});
    }
    return *info_;
}

Value Bundle::objectForInfoDictionaryKey(const std::string& key) { return infoDictionary()[key]; }

std::string Bundle::localizedString(const std::string& key, const std::string& value, const std::string& table) {
    std::lock_guard lock(mutex_);
    // An empty table name reads "Localizable.strings".
    const auto& entries = stringTable(table.empty() ? "Localizable" : table);
    if (const auto found = entries.find(key); found != entries.end()) return found->second;
    // A missing key "OK" with an empty value gives "OK".
    return value.empty() ? key : value;
}

// Called with mutex_ held. English entries win over Base ones, and both over a table at the top.
const std::map<std::string, std::string>& Bundle::stringTable(const std::string& name) {
    // An empty map is cached too, so a table with no file is not searched for again.
    if (const auto found = tables_.find(name); found != tables_.end()) return found->second;
    std::map<std::string, std::string> merged;
    const std::string file = name + ".strings";
    const fs::path candidates[] = {fs::path(path_) / localizationFolders[0] / file,
                                   fs::path(path_) / localizationFolders[1] / file, fs::path(path_) / file};
    for (const fs::path& candidate : candidates) {
        const std::optional<std::string> bytes =
            FileManager::defaultManager().contentsAtPath(candidate.string(), maxTableSize);
        // Each table is merged in order: en.lproj, then Base.lproj, then the top level. A key in
        // both en.lproj and the top level keeps the en.lproj text.
        if (bytes) merged.merge(StringTable::parse(*bytes));  // keeps entries already present
    }
    return tables_.emplace(name, std::move(merged)).first->second;
}

std::string Bundle::pathForResource(const std::string& name, const std::string& type) const {
    // An empty name finds nothing, whatever the type.
    if (name.empty()) return {};
    const std::string extension = withoutDot(type);
    // ("icon", ".png") looks for "icon.png"; an empty type looks for "icon" as it stands.
    const std::string file = extension.empty() ? name : name + "." + extension;
    const fs::path root(path_);
    for (const fs::path& candidate :
         {root / file, root / localizationFolders[0] / file, root / localizationFolders[1] / file}) {
        // The error-code form reports a failed check as not found instead of throwing.
        std::error_code error;
        if (fs::exists(candidate, error)) return candidate.string();
    }
    return {};
}

std::vector<std::string> Bundle::pathsForResourcesOfType(const std::string& type) const {
    const std::string extension = withoutDot(type);
    std::vector<std::string> paths;
    std::error_code error;
    // The non-throwing iteration ends on the first error and keeps the files found so far.
    for (fs::directory_iterator entry(path_, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const fs::path& path = entry->path();
        std::error_code statusError;
        // Folders are skipped, and so is anything whose status cannot be read; a link to a file
        // counts as a file.
        if (!fs::is_regular_file(path, statusError)) continue;
        // extension() keeps the dot and takes only the last part, so "a.tar.gz" matches type "gz"
        // but not "tar.gz".
        if (extension.empty() || path.extension() == "." + extension) paths.push_back(path.string());
    }
    // Directory order is not fixed, so the list is sorted for a stable result.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace foundation
