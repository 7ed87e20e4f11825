#pragma once

#include "platform/ui/Geometry.h"

// The run-time screen's tablet frames, in points. On phones its bars are ScreenBars, its
// countdown a CountdownDisplay and its table's frame ScreenTable's.
struct RuntimeLayout {
    // The tablet's view for the orientation, and the table beside the status screen's (which
    // stands at x 58 or 186, 12 points to the left).
    static ui::Rect tabletView(bool portrait);
    static ui::Rect tabletTable(bool portrait);
};
