#pragma once

#include <optional>

#include "platform/ui/Geometry.h"

// The status screen's frames, in points.
struct StatusLayout {
    static constexpr ui::Rect statusStrip(double width) { return {0, 0, width, 20}; }
    static constexpr ui::Rect navigationBar(double width) { return {0, 20, width, 44}; }
    static constexpr ui::Rect countdownView() { return {0, 40, 61, 44}; }
    // Inside the countdown view.
    static constexpr ui::Rect countdownLabel() { return {21, -21, 40, 44}; }
    static constexpr ui::Point spinnerCenter() { return {26, 0}; }
    // Views taller than this show every row at once, so their tables do not scroll.
    static constexpr double scrollingHeightLimit = 500;
    static constexpr ui::Size tabletBannerSize{728, 90};

    // Under the bar, down to the phone banner's top edge when there is a banner, else to 36
    // points above the bottom, the band of the container's page dots and arrows.
    static ui::Rect phoneTable(ui::Size view, ui::Rect bar, std::optional<double> bannerTop);
    // The tablet's view for the orientation.
    static ui::Size tabletView(bool portrait);
    // Left of the run-time screen's table, from the bar's band down to the banner's band (90).
    static ui::Rect tabletTable(bool portrait, double barHeight);
    // Centred across the view, its lower edge on the view's bottom; content is the banner's
    // content size.
    static ui::Rect tabletBanner(ui::Size view, ui::Size content);
};
