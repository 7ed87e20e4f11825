#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

// The two bars at the top of the status and run-time screens, in points: the strip behind the
// system status bar and the navigation bar under it, both in the brand orange.
struct ScreenBars {
    // Red 255, green 122, blue 31 out of 255, at alpha 0.8: translucent over white.
    static ui::Color brandOrange() { return ui::Color::colorWithRed(1.0, 122 / 255.0, 31 / 255.0, 0.8); }

    static constexpr ui::Rect statusStrip(double width) { return {0, 0, width, 20}; }
    static constexpr ui::Rect navigationBar(double width) { return {0, 20, width, 44}; }

    static std::shared_ptr<ui::View> makeStatusStrip(double width);
    // No hairline under the bar; its background is a one-pixel image of orange, stretched. item
    // becomes the bar's only item, so it is complete before the bar takes it.
    static std::shared_ptr<ui::NavigationBar> makeNavigationBar(double width, std::shared_ptr<ui::NavigationItem> item);
};
