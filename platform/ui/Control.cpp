/*
 * Keeps a control's list of actions and its enabled, selected and highlighted flags, and turns
 * taps into touch-up-inside events. Each action carries the event bits it was added for, and
 * sending events runs every action whose bits overlap them.
 */
#include "platform/ui/Control.h"

namespace ui {

void Control::addTarget(Action action, ControlEvent events) {
    // Empty functions are dropped, so sending never calls an empty action.
    if (action) targets_.push_back({std::move(action), static_cast<unsigned>(events)});
}

void Control::sendActionsForControlEvents(ControlEvent events) {
    // A copy, and this control kept alive: an action may remove targets or the control itself.
    auto targets = targets_;
    auto self = weak_from_this().lock();
    for (auto& target : targets) {
        if (target.events & static_cast<unsigned>(events)) target.action();
    }
}

std::size_t Control::actionCount(ControlEvent events) const {
    std::size_t count = 0;
    for (auto& target : targets_) count += (target.events & static_cast<unsigned>(events)) != 0;
    return count;
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    setNeedsDisplay();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

// The flags are ranked, not combined: a control that is both disabled and selected reports
// Disabled.
ControlState Control::state() const {
    if (!enabled_) return ControlState::Disabled;
    if (highlighted_) return ControlState::Highlighted;
    if (selected_) return ControlState::Selected;
    return ControlState::Normal;
}

bool Control::handleTap(Point) {
    // A disabled control reports the tap as unhandled and sends nothing.
    if (!enabled_) return false;
    sendActionsForControlEvents(ControlEvent::TouchUpInside);
    return true;
}

}  // namespace ui
