/*
 * Draws and toggles a fixed-size on/off switch. A tap flips the value through setOn, which
 * redraws, and then sends ValueChanged; describe adds the value and tint to a view dump.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ViewDump.h"

namespace ui {

namespace {

constexpr double knobInset = 2;
const Color offTrack = Color::colorWithWhite(0.9);

}  // namespace

// Only the frame's origin is kept; its size is always replaced by width x height.
Switch::Switch(Rect frame) : Control(Rect{frame.x, frame.y, width, height}) {}

void Switch::draw(GraphicsContext& context) const {
    View::draw(context);
    const Rect track{0, 0, width, height};
    context.fillRoundedRect(track, height / 2, on_ ? onTint_ : offTrack);
    const double knob = height - 2 * knobInset;
    // With height 31 the knob is 27 points across, at x 22 when on (51 - 2 - 27) and at x 2 when
    // off.
    const double knobX = on_ ? width - knobInset - knob : knobInset;
    context.fillEllipse(Rect{knobX, knobInset, knob, knob}, Color::whiteColor());
}

void Switch::describe(foundation::Value::Dictionary& entries) const {
    Control::describe(entries);
    entries["on"] = on_;
    entries["onTintColor"] = ViewDump::color(onTint_);
}

// The animated flag is ignored, and an unchanged value returns before redrawing.
void Switch::setOn(bool on, bool) {
    if (on == on_) return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(Color color) {
    onTint_ = color;
    setNeedsDisplay();
}

bool Switch::handleTap(Point) {
    if (!isEnabled()) return false;
    // The value changes before ValueChanged is sent, so targets read the new state; a disabled
    // switch declines the tap.
    setOn(!on_);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
    return true;
}

}  // namespace ui
