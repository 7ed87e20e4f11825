#pragma once

#include "platform/ui/Geometry.h"

// The status screen's tablet frames, in points. Its bars are ScreenBars, its phone table
// ScreenTable.
struct StatusLayout {
    static constexpr ui::Size tabletBannerSize{728, 90};

    // The tablet's view for the orientation.
    static ui::Size tabletView(bool portrait);
    // Left of the run-time screen's table, from the bar's band down to the banner's band (90).
    static ui::Rect tabletTable(bool portrait, double barHeight);
    // Centred across the view, its lower edge on the view's bottom; content is the banner's
    // content size.
    static ui::Rect tabletBanner(ui::Size view, ui::Size content);
};
