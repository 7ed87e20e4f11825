/*
 * Stores a clamped progress value and optional colours, marking the view for redraw on each
 * change, and paints a thin centred bar from them.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ViewDump.h"

namespace ui {

ProgressView::ProgressView(ProgressViewStyle style) : View(Rect{0, 0, 0, 2}), style_(style) {}

void ProgressView::setProgressViewStyle(ProgressViewStyle style) {
    style_ = style;
    setNeedsDisplay();
}

void ProgressView::setProgress(float progress, bool) {
    // NaN is checked first because std::clamp passes it through unchanged, since every comparison
    // with NaN is false: NaN stores 0, and 1.5 stores 1.
    progress_ = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    setNeedsDisplay();
}

void ProgressView::setProgressTintColor(std::optional<Color> color) {
    progressTintColor_ = color;
    setNeedsDisplay();
}

void ProgressView::setTrackTintColor(std::optional<Color> color) {
    trackTintColor_ = color;
    setNeedsDisplay();
}

Color ProgressView::effectiveTrackColor() const {
    if (trackTintColor_) return *trackTintColor_;
    return style_ == ProgressViewStyle::Bar ? Color::clearColor() : Color::colorWithWhite(0.72, 1);
}

void ProgressView::draw(GraphicsContext& context) const {
    View::draw(context);
    Rect b = bounds();
    Rect bar{b.x, b.midY() - barThickness / 2, b.width, barThickness};
    context.fillRect(bar, effectiveTrackColor());
    // The fill's width scales with progress: at 0.25 in 200-wide bounds it covers 50 points from
    // the left, drawn over the track.
    context.fillRect({bar.x, bar.y, bar.width * progress_, bar.height}, effectiveProgressColor());
}

void ProgressView::describe(foundation::Value::Dictionary& entries) const {
    View::describe(entries);
    entries["progress"] = static_cast<double>(progress_);
    entries["tintColor"] = ViewDump::color(effectiveProgressColor());
    entries["trackTintColor"] = ViewDump::color(effectiveTrackColor());
}

}  // namespace ui
