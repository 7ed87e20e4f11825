#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/View.h"

namespace ui {

// Owns one screen's view, loaded lazily, and takes part in appearance, containment and rotation.
// Controllers are made with std::make_shared; a parent owns its children, a child refers to its
// parent weakly.
//
// Appearance: a controller is told it will appear / did appear (and will / did disappear) by
// whoever shows it: the window for its root, a container for its pages. Each call reaches the
// controller first and then its children whose views are in the controller's view tree (parents
// before children). A controller already appearing or shown is not told again that it appears.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    // Nib and bundle names are accepted for the product's sake and ignored: views are built in
    // code.
    ViewController() = default;
    ViewController(const std::string& nibName, const std::string& bundle);
    virtual ~ViewController() = default;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The class name shown in the view dump; product controllers give their own.
    virtual std::string className() const { return "ViewController"; }

    // Loads the view on first use: loadView, then viewDidLoad, exactly once.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    // Installs a view without loading (viewDidLoad is not called); for loadView overrides.
    void setView(std::shared_ptr<View> view);

    // The default makes a plain view with the main screen's bounds.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual void didReceiveMemoryWarning() {}

    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };
    AppearanceState appearanceState() const { return appearanceState_; }
    // Containers that tell their children themselves (page controllers) return false.
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

    // Containment. addChildViewController calls willMoveToParentViewController(this) and
    // removeFromParentViewController calls didMoveToParentViewController(nullptr); the caller
    // sends the other one, as on the platform.
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController*) {}
    virtual void didMoveToParentViewController(ViewController*) {}
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }

    // The application's status-bar orientation.
    InterfaceOrientation interfaceOrientation() const;
    // Rotation, delivered by the window to its root and passed on to children that are shown
    // (parents first). duration is in seconds.
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation, double) {}
    virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation, double) {}
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation) {}
    enum class RotationPhase { WillRotate, WillAnimate, DidRotate };
    // Sends one phase to this controller and then to its shown children. For orientation use
    // the new orientation, except for DidRotate, which takes the one rotated from.
    void deliverRotation(RotationPhase phase, InterfaceOrientation orientation, double duration);

    // Modal presentation. The presented controller's view covers the window that shows this
    // controller's view (it is added as the window's front subview at the window's bounds); outside
    // a window it is only recorded. It appears, then completion runs; animated is accepted and the
    // change is immediate. A controller presents one at a time: a second request is ignored.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presents, or, when it presents nothing, itself from its
    // presenter. Then completion runs (also when there was nothing to dismiss).
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }

    std::string title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsScrollViewInsets_ = adjusts; }

protected:
    // Children whose views are currently in this controller's view tree.
    std::vector<std::shared_ptr<ViewController>> shownChildren() const;

    // This controller held weakly, typed as self (pass `this`): for the delegates and data
    // sources it hands out and the work it posts. Empty while no shared_ptr owns the controller.
    template <class Self>
    std::weak_ptr<Self> weakSelf(Self* self) {
        std::shared_ptr<ViewController> owner = weak_from_this().lock();
        if (!owner) return {};
        return std::shared_ptr<Self>(std::move(owner), self);
    }

private:
    std::shared_ptr<View> view_;
    bool loading_ = false;
    AppearanceState appearanceState_ = AppearanceState::Disappeared;
    bool transitionAnimated_ = false;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::string title_;
    bool adjustsScrollViewInsets_ = true;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
};

}  // namespace ui
