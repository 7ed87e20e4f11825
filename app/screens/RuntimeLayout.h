#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"

// The run-time screen's frames (in points) and the phone chrome above its table: the orange strip
// behind the status bar, the navigation bar and the countdown over the bar's left end.
class RuntimeLayout {
public:
    // The countdown: a transparent holder with the label, then the spinner, inside it.
    struct Countdown {
        std::shared_ptr<ui::View> view;
        std::shared_ptr<ui::Label> label;
        std::shared_ptr<ui::ActivityIndicatorView> spinner;
    };

    // Views taller than this show every row at once, so their tables do not scroll.
    static constexpr double scrollingHeightLimit = 500;

    static std::shared_ptr<ui::View> makeStatusStrip(double width);
    // The brand-orange bar without a hairline, showing one item with title.
    static std::shared_ptr<ui::NavigationBar> makeNavigationBar(double width, const std::string& title);
    // The label reads "5" until the screen first shows the count; the spinner turns unseen
    // (alpha 0) from the start.
    static Countdown makeCountdown();

    // Under the bar, down to the banner's top edge when there is a banner, else down to 36 points
    // above the bottom (the container's page dots and arrows); view is the screen's view size.
    static ui::Rect phoneTable(ui::Size view, std::optional<double> bannerTop);

    // The tablet's view for the orientation, and the table beside the status screen's (which
    // stands at x 58 or 186, 12 points to the left).
    static ui::Rect tabletView(bool portrait);
    static ui::Rect tabletTable(bool portrait);
};
