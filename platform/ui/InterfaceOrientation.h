#pragma once

#include "platform/foundation/DeviceProfile.h"

namespace ui {

// The platform's numbers; Unknown (0) is what a controller reports before any orientation is
// known, and counts as landscape wherever the product tests for the two portrait values.
enum class InterfaceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4,
};

inline bool isPortrait(InterfaceOrientation o) {
    return o == InterfaceOrientation::Portrait || o == InterfaceOrientation::PortraitUpsideDown;
}

inline bool isLandscape(InterfaceOrientation o) {
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}

inline InterfaceOrientation interfaceOrientationFrom(foundation::InterfaceOrientation o) {
    return static_cast<InterfaceOrientation>(static_cast<int>(o));
}

}  // namespace ui
