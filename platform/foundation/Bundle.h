#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace foundation {

// A bundle folder such as resources/Ampora.app: its information property list ("Info.plist"),
// its string tables ("<table>.strings" in "en.lproj", else "Base.lproj") and its resource files.
// Lookups are cached; a bundle's files are taken not to change while it is in use.
class Bundle {
public:
    // The program's own bundle: the folder given to setMainPath, by default the folder that holds
    // the running executable, as on the phone platform.
    static Bundle& main();
    // References to the earlier main bundle stay valid; they keep answering for the old folder.
    static void setMainPath(std::string path);

    // A bundle by its device path ("/Library/PreferenceBundles/x.bundle"): a registered install
    // path gives its folder, any other path is taken below the device root (DeviceProfile). One
    // bundle per folder for the whole process; references stay valid.
    static Bundle& bundleWithPath(const std::string& devicePath);
    // Where a bundle installed at installPath really lives; a later registration replaces it.
    static void registerInstallPath(const std::string& installPath, const std::string& folder);
    // The folder bundleWithPath would open.
    static std::string resolveInstallPath(const std::string& devicePath);

    explicit Bundle(std::string path);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& bundlePath() const { return path_; }

    // An empty dictionary when the file is missing or no dictionary.
    const Value& infoDictionary();
    Value objectForInfoDictionaryKey(const std::string& key);

    // The text for key in table ("Localizable" when table is empty). A key the table lacks gives
    // value, or the key itself when value is empty.
    std::string localizedString(const std::string& key, const std::string& value, const std::string& table);

    // The path of "<name>.<type>" (type may be empty) at the top level, else in "en.lproj", else in
    // "Base.lproj"; empty when there is none.
    std::string pathForResource(const std::string& name, const std::string& type) const;
    // Files at the top level whose extension is type, sorted; every file when type is empty.
    std::vector<std::string> pathsForResourcesOfType(const std::string& type) const;

private:
    const std::map<std::string, std::string>& stringTable(const std::string& name);

    std::string path_;
    std::mutex mutex_;
    std::optional<Value> info_;
    std::map<std::string, std::map<std::string, std::string>> tables_;
};

}  // namespace foundation
