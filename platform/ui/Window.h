#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/DirtyRegion.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace ui {

// The top of the view tree: shows its root view controller's view over its whole bounds, tells
// the root (and through it its children) when it appears and rotates, and delivers input.
// Hidden until made key and visible.
//
// It also collects what needs repainting: views mark the window areas their changes affect, and
// the window's display host (the desktop window; none when headless) hears once that a frame is
// wanted, then takes the frame: the layout done, the areas of running animations marked, the
// dirty region. Nothing is polled: with nothing marked and nothing moving, no frame is asked for.
class Window : public View {
public:
    // Property animations are shown at this many frames a second while they run, on frames at
    // whole multiples of its period on the main run loop's clock: a turning spinner steps on
    // every second one of them, so that one frame serves both. Smooth enough for the fades this
    // platform runs, at well under half the cost of 60.
    static constexpr double animationFramesPerSecond = 24;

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
    // the event until one takes it; while an alert is open nothing below it is reached, and a tap
    // on one of the alert's buttons presses it. True when a view or a button took it.
    bool sendTap(Point point);
    // At the centre of the window unless given.
    bool sendSwipe(SwipeDirection direction, std::optional<Point> at = std::nullopt);
    // The mouse wheel at point: distance points, positive to show what lies further down.
    bool sendScroll(Point point, double distance);

    // Marks rect (window points) for repainting, widened by a point for antialiased edges and
    // cut to the bounds.
    void setNeedsDisplayInRect(Rect rect);
    // Asks for a frame without marking anything, for a layout that is due.
    void setNeedsFrame();
    const DirtyRegion& dirtyRegion() const { return dirty_; }

    struct Frame {
        DirtyRegion region;
        // Seconds until animations need the next frame; nothing while nothing moves.
        std::optional<double> nextFrameIn;
    };
    // For the host, at each frame: lays the tree out, marks where animations were at the last
    // frame and are now, and hands over the dirty region, leaving it empty.
    Frame takeFrame();
    // The host's call for a frame; null (the default) when nobody shows the window.
    void setFrameWanted(std::function<void()> frameWanted);
    // Marks every window that was made visible whole: an alert or an appearance change covers
    // whatever is on screen.
    static void setNeedsDisplayOfAllWindows();

protected:
    Window* asWindow() override { return this; }

private:
    template <typename Offer>
    bool deliver(Point point, Offer offer);

    void requestFrame();
    std::optional<double> markAnimatedAreas();

    std::shared_ptr<ViewController> root_;
    bool key_ = false;
    bool visible_ = false;
    DirtyRegion dirty_;
    // Where running animations showed at the last frame, to be repainted at the next.
    std::vector<Rect> animatedAreas_;
    std::function<void()> frameWanted_;
    bool frameRequested_ = false;
    bool takingFrame_ = false;
};

}  // namespace ui
