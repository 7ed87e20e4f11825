/*
 * Draws a twelve-spoke spinner whose brightest spoke is worked out from the main run loop's clock
 * each time it is drawn, so the view keeps no frame counter of its own. startAnimating and
 * stopAnimating set the animating flag and the time-change flag together, and change visibility as
 * hidesWhenStopped says. While animating, secondsUntilLookChanges tells when the next spoke step
 * is due.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ViewDump.h"

namespace ui {

namespace {

constexpr int spokeCount = 12;
// The faintest spoke's alpha, relative to the colour's.
constexpr double trailAlpha = 0.25;

// Which spoke leads now: one step per twelfth of a second.
int leadingSpoke(bool animating) {
    if (!animating || !foundation::RunLoop::hasMain()) return 0;
    double turns = foundation::RunLoop::main().now();
    // Only the fractional part of the time counts, so the spinner goes round once per clock unit:
    // now() = 5.30 gives 0.30 × 12 = 3.6, so spoke 3 leads. The modulo keeps the result in 0..11.
    return static_cast<int>(std::floor((turns - std::floor(turns)) * spokeCount)) % spokeCount;
}

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    Size size = sizeThatFits({});
    setFrame({0, 0, size.width, size.height});
    // Stopped and hiding when stopped: hidden until started, as on the platform.
    setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return style_ == ActivityIndicatorViewStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    Point c = center();
    Size size = sizeThatFits({});
    setFrame({c.x - size.width / 2, c.y - size.height / 2, size.width, size.height});
}

Color ActivityIndicatorView::color() const {
    if (color_) return *color_;
    return style_ == ActivityIndicatorViewStyle::Gray ? Color::grayColor() : Color::whiteColor();
}

void ActivityIndicatorView::setColor(std::optional<Color> color) {
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setChangesWithTime(true);
    setHidden(false);
    setNeedsDisplay();
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    setChangesWithTime(false);
    if (hidesWhenStopped_) setHidden(true);
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While stopped the flag takes effect at once, and false shows the view; while animating it
    // waits for the next stopAnimating.
    if (!animating_) setHidden(hides);
}

std::optional<double> ActivityIndicatorView::secondsUntilLookChanges() const {
    if (!animating_ || !foundation::RunLoop::hasMain()) return std::nullopt;
    return ViewAnimation::secondsUntilNextStep(spokeCount);
}

void ActivityIndicatorView::draw(GraphicsContext& context) const {
    View::draw(context);
    Rect b = bounds();
    double size = std::min(b.width, b.height);
    // The measures scale with the smaller side: a 20-point spinner has spokes from 4.8 to 9.2
    // points out from the centre, 1.7 points wide.
    double inner = size * 0.24, outer = size * 0.46, width = size * 0.085;
    Point c = b.center();
    Color base = color();
    int lead = leadingSpoke(animating_);
    for (int i = 0; i < spokeCount; ++i) {
        // Spoke 0 points straight up; the others follow clockwise.
        double angle = 2 * std::numbers::pi * i / spokeCount;
        double dx = std::sin(angle), dy = -std::cos(angle);
        // behind counts the steps from spoke i back to the leader, and fade falls linearly from 1
        // for the leader to 0.25 at 11 behind; with lead 3, spoke 2 is 1 behind and nearly full,
        // while spoke 4 is 11 behind and faintest.
        int behind = (lead - i + spokeCount) % spokeCount;
        double fade = 1 - (1 - trailAlpha) * behind / (spokeCount - 1);
        context.strokeLine({c.x + dx * inner, c.y + dy * inner}, {c.x + dx * outer, c.y + dy * outer},
                           base.colorWithAlphaComponent(base.alpha() * fade), width);
    }
}

void ActivityIndicatorView::describe(foundation::Value::Dictionary& entries) const {
    View::describe(entries);
    entries["animating"] = animating_;
    entries["color"] = ViewDump::color(color());
}

}  // namespace ui
