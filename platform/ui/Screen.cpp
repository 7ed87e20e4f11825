#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/SystemVersion.h"
#include "platform/ui/Application.h"

namespace ui {

Screen& Screen::mainScreen() {
    static Screen screen;
    return screen;
}

// Before 8.0 the platform's screen bounds are always portrait, whatever the orientation; from 8.0
// on they follow the interface orientation.
Rect Screen::bounds() const {
    if (foundation::SystemVersion::currentIsBelow("8.0")) return boundsForOrientation(InterfaceOrientation::Portrait);
    return boundsForOrientation(Application::sharedApplication().statusBarOrientation());
}

Rect Screen::boundsForOrientation(InterfaceOrientation orientation) const {
    auto size = foundation::DeviceProfile::current().screen;
    double shortSide = std::min(size.width, size.height);
    double longSide = std::max(size.width, size.height);
    if (isLandscape(orientation)) return {0, 0, longSide, shortSide};
    return {0, 0, shortSide, longSide};
}

}  // namespace ui
