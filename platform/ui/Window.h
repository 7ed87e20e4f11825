#pragma once

#include <memory>
#include <optional>

#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace ui {

// The top of the view tree: shows its root view controller's view over its whole bounds, tells
// the root (and through it its children) when it appears and rotates, and delivers input.
// Hidden until made key and visible.
class Window : public View {
public:
    explicit Window(Rect frame);

    std::string className() const override { return "Window"; }

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    // Loads the root's view, sizes it to the bounds and adds it. On a visible window the old
    // root disappears and the new one appears.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // The first time: the root will appear, the views are laid out, the root did appear.
    void makeKeyAndVisible();
    bool isKeyWindow() const { return key_; }
    bool isVisible() const { return visible_; }

    // A device rotation. In order: the device turns (posting its own notification); the root
    // hears willRotate; the window, the root's view and any presented view take the screen bounds
    // of the new orientation; the application's status-bar orientation changes, which posts its
    // notification; the root hears willAnimateRotation, then didRotateFrom (the old
    // orientation). The interface does nothing more when its orientation does not change.
    void rotate(InterfaceOrientation orientation, double duration = 0.3);

    // Input replay, in window coordinates. The hit view, then its superviews in turn, are offered
    // the event until one takes it; while an alert is open nothing below it is reached. True when
    // a view took it.
    bool sendTap(Point point);
    // At the centre of the window unless given.
    bool sendSwipe(SwipeDirection direction, std::optional<Point> at = std::nullopt);

private:
    template <typename Offer>
    bool deliver(Point point, Offer offer);

    std::shared_ptr<ViewController> root_;
    bool key_ = false;
    bool visible_ = false;
};

}  // namespace ui
