#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/InterfaceOrientation.h"

namespace ui {

// The device's screen as the current device profile describes it.
class Screen {
public:
    static Screen& mainScreen();

    // In points, at the origin, for the application's present status-bar orientation: the
    // profile's screen size, its long side horizontal in landscape.
    Rect bounds() const;
    // The same for a given orientation (Unknown counts as portrait).
    Rect boundsForOrientation(InterfaceOrientation orientation) const;
    // Pixels per point.
    double scale() const { return 2; }
};

}  // namespace ui
