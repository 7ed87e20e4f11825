/*
 * Builds navigation-bar items from a title and action or from a custom view. It keeps one
 * process-wide appearance proxy, and each new item copies the proxy's title attributes when it is
 * constructed. Later changes to the proxy do not reach items already made, while changing an
 * item's own attributes asks every window to redraw.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Window.h"

namespace ui {

BarButtonItem::Appearance& BarButtonItem::appearance() {
    // A function-local static, made on first use; resetAppearance assigns to it instead of
    // replacing it, so references returned earlier stay valid.
    static Appearance proxy;
    return proxy;
}

void BarButtonItem::resetAppearance() { appearance() = Appearance{}; }

// Copies the proxy's map now: an item made after appearance().setTitleTextAttributes(a, Normal)
// starts with a, one made before does not.
BarButtonItem::BarButtonItem() : titleTextAttributes_(appearance().titleTextAttributes) {}

std::shared_ptr<BarButtonItem> BarButtonItem::initWithCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::initWithTitle(const std::string& title, BarButtonItemStyle style,
                                                            Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = title;
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

void BarButtonItem::performAction() {
    if (!enabled_ || !action_) return;
    // A copy: the action may replace itself.
    Action action = action_;
    action();
}

void BarButtonItem::setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
    titleTextAttributes_[state] = attributes;
    // Every bar showing the item draws it anew.
    Window::setNeedsDisplayOfAllWindows();
}

TextAttributes BarButtonItem::titleTextAttributes(ControlState state) const {
    auto it = titleTextAttributes_.find(state);
    // Example: with only Normal set, asking for Highlighted returns Normal's attributes; with
    // neither set, empty attributes.
    if (it == titleTextAttributes_.end()) it = titleTextAttributes_.find(ControlState::Normal);
    return it == titleTextAttributes_.end() ? TextAttributes{} : it->second;
}

}  // namespace ui
