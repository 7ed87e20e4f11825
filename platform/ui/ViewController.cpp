/*
 * Manages a controller's life around its view: loading the view on first request, appearance
 * transitions passed on to child controllers, adding and removing children, rotation callbacks,
 * and modal presentation. Appearance goes through begin and then end, with a state guard that
 * ignores a repeated begin of the same direction and an end with no begin. Presenting adds the
 * presented view to the presenter's window and runs the whole appearance transition at once;
 * dismissing first dismisses anything the presented controller itself presents. Several methods
 * use shared_from_this or weak_from_this, so the controller has to be owned by a shared_ptr.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {

// Both strings are ignored.
ViewController::ViewController(const std::string&, const std::string&) {}

std::shared_ptr<View> ViewController::view() {
    // loadView may ask for the view before it has made one: it gets null, not a second load.
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        // An override of loadView that makes no view still leaves a screen-sized plain view.
        if (!view_) view_ = std::make_shared<View>(Screen::mainScreen().bounds());
        view_->setOwningViewController(weak_from_this());
        loading_ = false;
        // viewDidLoad runs after the guard is cleared, so it may call view() and gets the loaded
        // view.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    // The old view loses its owner only if that owner is this controller.
    if (view_ && view_->owningViewController().get() == this) view_->setOwningViewController({});
    view_ = std::move(view);
    // Empty for a controller not held by a shared pointer: its view then names no controller.
    if (view_) view_->setOwningViewController(weak_from_this());
}

void ViewController::loadView() { view_ = std::make_shared<View>(Screen::mainScreen().bounds()); }

// A child counts as shown only when its view is loaded and sits in this controller's view tree; a
// child whose view was never added receives no appearance or rotation calls from here.
std::vector<std::shared_ptr<ViewController>> ViewController::shownChildren() const {
    std::vector<std::shared_ptr<ViewController>> shown;
    for (auto& child : children_) {
        if (view_ && child->isViewLoaded() && child->view_->isDescendantOfView(view_.get())) shown.push_back(child);
    }
    return shown;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // A second begin of the same direction is ignored; loading the view first lets
        // viewWillAppear use it.
        if (appearanceState_ == AppearanceState::Appearing || appearanceState_ == AppearanceState::Appeared) return;
        view();
        appearanceState_ = AppearanceState::Appearing;
        viewWillAppear(animated);
    } else {
        if (appearanceState_ == AppearanceState::Disappearing || appearanceState_ == AppearanceState::Disappeared)
            return;
        appearanceState_ = AppearanceState::Disappearing;
        viewWillDisappear(animated);
    }
    // Kept so that endAppearanceTransition passes the same flag to the did callbacks.
    transitionAnimated_ = animated;
    if (!shouldAutomaticallyForwardAppearanceMethods()) return;
    // Appearing goes to shown children only, disappearing to every child.
    for (auto& child : appearing ? shownChildren() : children_) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    if (appearanceState_ == AppearanceState::Appearing) {
        appearanceState_ = AppearanceState::Appeared;
        viewDidAppear(transitionAnimated_);
    } else if (appearanceState_ == AppearanceState::Disappearing) {
        appearanceState_ = AppearanceState::Disappeared;
        viewDidDisappear(transitionAnimated_);
    } else {
        // An end with no begin does nothing, and is not passed on to the children.
        return;
    }
    if (!shouldAutomaticallyForwardAppearanceMethods()) return;
    // A copy: a callback may change the children.
    auto children = children_;
    for (auto& child : children) child->endAppearanceTransition();
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    // Refuses null, this controller itself, or a controller that is already a child here.
    if (!child || child.get() == this || child->parentViewController().get() == this) return;
    // Moves the child out of any earlier parent first, which calls its
    // didMoveToParentViewController(nullptr).
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    // Weak: the parent owns its children through children_, never the other way round.
    child->parent_ = weak_from_this();
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    // The parent may hold the last reference to this controller.
    auto self = shared_from_this();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    parent_.reset();
    // Runs after the child has left children_ and parent_ is cleared.
    didMoveToParentViewController(nullptr);
}

InterfaceOrientation ViewController::interfaceOrientation() const {
    return Application::sharedApplication().statusBarOrientation();
}

void ViewController::deliverRotation(RotationPhase phase, InterfaceOrientation orientation, double duration) {
    switch (phase) {
        case RotationPhase::WillRotate:
            willRotateToInterfaceOrientation(orientation, duration);
            break;
        case RotationPhase::WillAnimate:
            willAnimateRotationToInterfaceOrientation(orientation, duration);
            break;
        case RotationPhase::DidRotate:
            didRotateFromInterfaceOrientation(orientation);
            break;
    }
    // Rotation phases reach this controller first, then its shown children.
    for (auto& child : shownChildren()) child->deliverRotation(phase, orientation, duration);
}

namespace {

// The top of the view's tree, if that is a Window; null for a view in no window.
std::shared_ptr<Window> windowOf(const std::shared_ptr<View>& view) {
    auto top = view;
    while (top && top->superview()) top = top->superview();
    return std::dynamic_pointer_cast<Window>(top);
}

}  // namespace

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
    // Refuses null, this controller, or a controller already presented elsewhere; only one
    // controller can be presented at a time.
    if (!controller || presented_ || controller.get() == this || controller->presentingViewController()) return;
    presented_ = controller;
    controller->presenting_ = weak_from_this();
    // When the presenter's view is not loaded or not in a window, the presented view is added
    // nowhere, but the appearance calls still run.
    if (auto window = isViewLoaded() ? windowOf(view_) : nullptr) {
        auto view = controller->view();
        view->setFrame(window->bounds());
        window->addSubview(view);
    }
    // The whole transition runs now: animated only reaches the callbacks, and layout runs between
    // will and did appear.
    controller->beginAppearanceTransition(true, animated);
    if (controller->isViewLoaded()) controller->view()->layoutIfNeeded();
    controller->endAppearanceTransition();
    if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    if (!presented_) {
        // Called on a presented controller, this passes the dismissal to its presenter, which
        // dismisses it.
        if (auto presenter = presenting_.lock()) return presenter->dismissViewControllerAnimated(animated, completion);
        if (completion) completion();
        return;
    }
    // The presented controller may hold what keeps the caller alive; both stay held until done.
    auto self = shared_from_this();
    auto controller = std::move(presented_);
    presented_.reset();
    // A chain is dismissed from its far end first, without animation.
    if (controller->presented_) controller->dismissViewControllerAnimated(false);
    controller->beginAppearanceTransition(false, animated);
    // The view leaves the window between the will and did disappear callbacks.
    if (controller->isViewLoaded()) controller->view()->removeFromSuperview();
    controller->presenting_.reset();
    controller->endAppearanceTransition();
    if (completion) completion();
}

}  // namespace ui
