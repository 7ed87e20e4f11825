#pragma once

#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

// The platform's event bits; an action may listen to several at once.
enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchUpInside = 1u << 6,
    ValueChanged = 1u << 12,
    AllEvents = 0xffffffffu,
};

enum class ControlState { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

// A view that sends actions on events. Actions are plain functions: a target that may go away
// first captures a weak reference to itself.
class Control : public View {
public:
    using Action = std::function<void()>;

    Control() = default;
    explicit Control(Rect frame) : View(frame) {}

    std::string className() const override { return "Control"; }

    void addTarget(Action action, ControlEvent events);
    void removeAllTargets() { targets_.clear(); }
    // Runs, in the order they were added, the actions that listen to any of the events.
    void sendActionsForControlEvents(ControlEvent events);
    std::size_t actionCount(ControlEvent events) const;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ControlState state() const;

    // A tap on an enabled control is a touch up inside.
    bool handleTap(Point point) override;

private:
    struct Target {
        Action action;
        unsigned events;
    };
    std::vector<Target> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace ui
