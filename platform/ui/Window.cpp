/*
 * Drives the root controller's appearance and rotation callbacks, collects the areas to repaint
 * for a display host, and routes replayed input to views. visible_ gates appearance:
 * setRootViewController sends appearance transitions only after makeKeyAndVisible has run once.
 * Marks go through setNeedsDisplayInRect into dirty_, and requestFrame calls the host's
 * frameWanted_ at most once until takeFrame clears frameRequested_. takeFrame lays out, marks
 * animated areas and hands over dirty_; taps, swipes and scrolls go through deliver, which an open
 * alert blocks.
 */
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"

namespace ui {

namespace {

// Windows made visible, for marks that cover every screen.
std::vector<std::weak_ptr<Window>>& visibleWindows() {
    // Weak pointers, so listing a window does not keep it alive; expired entries are pruned in
    // makeKeyAndVisible.
    static std::vector<std::weak_ptr<Window>> windows;
    return windows;
}

// A presented view covers its window whichever controller of the tree presents it; only views
// still on this window are resized.
void fitPresentedViews(const ViewController& controller, const View& window, Rect bounds) {
    if (auto presented = controller.presentedViewController()) {
        // A presented view moved off this window keeps its frame; the recursion reaches
        // presentations made by presented controllers and by children.
        if (presented->isViewLoaded() && presented->view()->superview().get() == &window)
            presented->view()->setFrame(bounds);
        fitPresentedViews(*presented, window, bounds);
    }
    for (const auto& child : controller.childViewControllers()) fitPresentedViews(*child, window, bounds);
}

}  // namespace

Window::Window(Rect frame) : View(frame) { setHidden(true); }

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    // Setting the same controller again is a no-op, so it neither disappears nor reappears.
    if (controller == root_) return;
    auto old = root_;
    // The old root starts disappearing before its view leaves and finishes only after the new view
    // is in place.
    if (old && visible_) old->beginAppearanceTransition(false, false);
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    root_ = controller;
    if (root_) {
        // view() loads the view on first use, so loadView and viewDidLoad run here even on a
        // hidden window.
        auto view = root_->view();
        view->setFrame(bounds());
        addSubview(view);
    }
    // On a hidden window only the views are swapped; appearance waits for makeKeyAndVisible.
    if (!visible_) return;
    if (old) old->endAppearanceTransition();
    if (root_) {
        root_->beginAppearanceTransition(true, false);
        // Layout runs between will and did appear, so viewDidAppear sees laid-out views.
        layoutIfNeeded();
        root_->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible() {
    auto& application = Application::sharedApplication();
    auto self = std::static_pointer_cast<Window>(weak_from_this().lock());
    // Only one window keeps the key flag: the previous key window loses it.
    if (auto previous = application.keyWindow(); previous && previous != self) previous->key_ = false;
    key_ = true;
    application.setKeyWindow(self);
    auto& windows = visibleWindows();
    std::erase_if(windows, [](const auto& window) { return window.expired(); });
    // Added once, so repeated calls do not list a window twice.
    if (std::none_of(windows.begin(), windows.end(), [&](const auto& window) { return window.lock() == self; }))
        windows.push_back(self);
    setHidden(false);
    // Later calls only reassert key and shown; appearance is sent the first time.
    if (visible_) return;
    visible_ = true;
    if (root_) root_->beginAppearanceTransition(true, false);
    layoutIfNeeded();
    if (root_) root_->endAppearanceTransition();
}

void Window::rotate(InterfaceOrientation orientation, double duration) {
    // The device turns first (also from lying flat to the side the interface already shows);
    // its observers see the interface still in the old orientation.
    Device::currentDevice().setOrientation(deviceOrientationFor(orientation));
    auto& application = Application::sharedApplication();
    auto previous = application.statusBarOrientation();
    if (orientation == previous) return;
    // Held: a callback may replace the root.
    auto root = root_;
    using Phase = ViewController::RotationPhase;
    if (root) root->deliverRotation(Phase::WillRotate, orientation, duration);
    // The window takes the new bounds before the root's view is sized to them, and presented views
    // follow.
    setFrame(Screen::mainScreen().boundsForOrientation(orientation));
    if (root && root->isViewLoaded()) root->view()->setFrame(bounds());
    if (root) fitPresentedViews(*root, *this, bounds());
    // Set after the frames change, so interfaceOrientation() reads the old value during willRotate
    // and the new one from willAnimate on.
    application.setStatusBarOrientation(orientation);
    if (root) root->deliverRotation(Phase::WillAnimate, orientation, duration);
    layoutIfNeeded();
    if (root) root->deliverRotation(Phase::DidRotate, previous, duration);
}

// ---- drawing ----

void Window::setNeedsDisplayInRect(Rect rect) {
    // Cut to the bounds first so a rect wholly outside marks nothing; the widened rect is cut
    // again, e.g. (0,0,20,20) grows to (-1,-1,22,22) and is kept as (0,0,21,21).
    rect = intersectionRect(rect, bounds());
    if (rect.isEmpty()) return;
    dirty_.add(intersectionRect(rect.insetBy(-1, -1), bounds()));
    requestFrame();
}

void Window::setNeedsFrame() { requestFrame(); }

void Window::requestFrame() {
    // One request per frame: frameRequested_ stays set until takeFrame, marks made during
    // takeFrame ask for nothing, and without a host nothing is asked.
    if (frameRequested_ || takingFrame_ || !frameWanted_) return;
    frameRequested_ = true;
    frameWanted_();
}

void Window::setFrameWanted(std::function<void()> frameWanted) {
    frameWanted_ = std::move(frameWanted);
    // Cleared so a new host hears of the next mark even if the old one never took its frame.
    frameRequested_ = false;
}

std::optional<double> Window::markAnimatedAreas() {
    std::vector<Rect> areas;
    std::optional<double> next;
    auto addArea = [&](const View& view, bool withSubviews, double nextFrameIn) {
        Window* window = nullptr;
        Rect area = view.areaInWindow(withSubviews, window);
        // Views whose area lies in another window, or in none, are left out; next keeps the
        // shortest delay.
        if (window != this) return;
        areas.push_back(area);
        next = next ? std::min(*next, nextFrameIn) : nextFrameIn;
    };
    for (const auto& view : ViewAnimation::animatingViews()) {
        if (view->hasRunningAnimations())
            addArea(*view, true, ViewAnimation::secondsUntilNextStep(animationFramesPerSecond));
    }
    for (const View* view : viewsChangingWithTime()) {
        if (auto seconds = view->secondsUntilLookChanges()) addArea(*view, false, *seconds);
    }
    // Old areas are marked as well as new ones, so where an animation showed at the last frame is
    // repainted too.
    for (const Rect& area : animatedAreas_) setNeedsDisplayInRect(area);
    for (const Rect& area : areas) setNeedsDisplayInRect(area);
    animatedAreas_ = std::move(areas);
    return next;
}

Window::Frame Window::takeFrame() {
    // Marks made while the frame is prepared belong to it.
    takingFrame_ = true;
    layoutIfNeeded();
    // Animated areas are marked before the region is moved out, since marking adds to dirty_.
    Frame frame{{}, markAnimatedAreas()};
    frame.region = std::move(dirty_);
    dirty_.clear();
    takingFrame_ = false;
    // Cleared last, so the next mark after this frame asks for a new one.
    frameRequested_ = false;
    return frame;
}

void Window::setNeedsDisplayOfAllWindows() {
    for (const auto& weak : visibleWindows()) {
        // Destroyed windows are skipped here, not pruned.
        if (auto window = weak.lock()) window->setNeedsDisplayInRect(window->bounds());
    }
}

template <typename Offer>
bool Window::deliver(Point point, Offer offer) {
    if (AlertCenter::shared().openAlert()) return false;
    // Laid out first so the hit test sees current frames.
    layoutIfNeeded();
    // Bubbles from the hit view up through its superviews; each gets the point in its own
    // coordinates.
    for (auto view = hitTest(point); view; view = view->superview()) {
        if (offer(*view, view->convertPointFromWindow(point))) return true;
    }
    return false;
}

bool Window::sendTap(Point point) {
    // An open alert takes every tap: one on a button presses it, any other is lost.
    if (auto alert = AlertCenter::shared().openAlert()) {
        // A negative index means the tap missed every button.
        long index = alert->buttonIndexAt(point, bounds());
        return index >= 0 && alert->pressButton(index);
    }
    return deliver(point, [](View& view, Point local) { return view.handleTap(local); });
}

bool Window::sendSwipe(SwipeDirection direction, std::optional<Point> at) {
    Point point = at.value_or(bounds().center());
    // Swipe and scroll handlers ignore the local point.
    return deliver(point, [direction](View& view, Point) { return view.handleSwipe(direction); });
}

bool Window::sendScroll(Point point, double distance) {
    return deliver(point, [distance](View& view, Point) { return view.handleScroll(distance); });
}

}  // namespace ui
