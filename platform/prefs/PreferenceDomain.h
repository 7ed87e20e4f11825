#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/prefs/Specifier.h"

namespace prefs {

// The settings file a row names in its "defaults" property: the property list
// "/var/mobile/Library/Preferences/<defaults>.plist" below the device root, holding the row's
// "key".
class PreferenceDomain {
public:
    // Empty when the row names no domain.
    static std::string pathFor(const Specifier& specifier);
    // The stored value, else the row's "default" (null when it has none).
    static foundation::Value read(const Specifier& specifier);
    // Read, set (a null value removes the key), atomic rewrite; then the row's "PostNotification"
    // is posted. A row without "key" or "defaults" writes nothing; a failed write posts nothing.
    static void write(foundation::Value value, const Specifier& specifier);
};

}  // namespace prefs
