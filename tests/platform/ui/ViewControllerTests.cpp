/*
 * Tests view controller lifecycles. `Recorder` writes each callback it receives into a shared
 * `Log`, so every test can compare the exact order of view loading, appearance, containment and
 * rotation callbacks. `Family` builds a parent with one child whose view is inside the parent's
 * view and one whose view is never loaded. The window tests show that appearance callbacks start
 * only once the window is made key and visible, and go to controllers whose views are on screen.
 */
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {

using Log = std::vector<std::string>;

// Writes every callback it receives as "<name>.<callback>".
class Recorder : public ViewController {
public:
    Recorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    // Calling `view()` while it is loading must return the view, not reenter loading and log
    // viewDidLoad twice.
    void viewDidLoad() override {
        // Asking for the view while it loads must not load it again.
        EXPECT_NE(view(), nullptr);
        note("viewDidLoad");
    }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void willMoveToParentViewController(ViewController* parent) override {
        note(parent ? "willMove" : "willMove(null)");
    }
    void didMoveToParentViewController(ViewController* parent) override { note(parent ? "didMove" : "didMove(null)"); }
    void willRotateToInterfaceOrientation(InterfaceOrientation o, double) override { note("willRotate", o); }
    void willAnimateRotationToInterfaceOrientation(InterfaceOrientation o, double) override { note("willAnimate", o); }
    void didRotateFromInterfaceOrientation(InterfaceOrientation o) override { note("didRotate", o); }

private:
    void note(const std::string& what) { log_.push_back(name_ + "." + what); }
    // Logs the orientation as its raw integer, which the rotation test compares.
    void note(const std::string& what, InterfaceOrientation o) {
        note(what + "(" + std::to_string(static_cast<int>(o)) + ")");
    }

    std::string name_;
    Log& log_;
};

// A parent whose child "shown" has its view in the parent's view and whose child "offscreen" has
// not.
struct Family {
    // Loads the parent's and shown's views and nests them, then adopts both children.
    // `addChildViewController` makes the willMove calls, while the matching didMove calls are made
    // here by hand. Offscreen's view is never loaded.
    explicit Family(Log& log)
        : parent(std::make_shared<Recorder>("parent", log)),
          shown(std::make_shared<Recorder>("shown", log)),
          offscreen(std::make_shared<Recorder>("offscreen", log)) {
        parent->view()->addSubview(shown->view());
        parent->addChildViewController(shown);
        shown->didMoveToParentViewController(parent.get());
        parent->addChildViewController(offscreen);
        offscreen->didMoveToParentViewController(parent.get());
    }
    std::shared_ptr<Recorder> parent, shown, offscreen;
};

std::shared_ptr<Window> makeWindow() { return std::make_shared<Window>(Screen::mainScreen().bounds()); }

}  // namespace

class ViewControllerTest : public UiTest {
protected:
    Log log;
};

// The view loads on first access, once. It takes the fixture's 375 × 667 screen bounds.
TEST_F(ViewControllerTest, viewLoadsOnceOnFirstUseWithTheScreenBounds) {
    auto controller = std::make_shared<Recorder>("c", log);
    EXPECT_FALSE(controller->isViewLoaded());
    EXPECT_TRUE(log.empty());
    auto view = controller->view();
    EXPECT_EQ(controller->view(), view);
    EXPECT_TRUE(controller->isViewLoaded());
    EXPECT_EQ(log, (Log{"c.viewDidLoad"}));
    EXPECT_EQ(view->frame(), (Rect{0, 0, 375, 667}));
}

// Setting the root of a hidden window attaches the view at window size but calls nothing. Making
// it visible calls the will- callbacks parent first, then the did- callbacks parent first;
// offscreen, not on screen, hears nothing. A second `makeKeyAndVisible` repeats nothing.
TEST_F(ViewControllerTest, windowRootAppearsParentsBeforeChildrenAndOnlyChildrenOnScreen) {
    Family family(log);
    log.clear();
    auto window = makeWindow();
    window->setRootViewController(family.parent);
    EXPECT_TRUE(log.empty()) << "a window that is not visible tells nobody";
    EXPECT_EQ(family.parent->view()->superview(), window);
    EXPECT_EQ(family.parent->view()->frame(), window->bounds());

    window->makeKeyAndVisible();
    EXPECT_EQ(log, (Log{"parent.willAppear", "shown.willAppear", "parent.didAppear", "shown.didAppear"}));
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(Application::sharedApplication().keyWindow(), window);

    log.clear();
    window->makeKeyAndVisible();
    EXPECT_TRUE(log.empty()) << "appearing again without disappearing";
}

TEST_F(ViewControllerTest, lazyRootLoadsBeforeItsFirstAppearance) {
    auto root = std::make_shared<Recorder>("root", log);
    auto window = makeWindow();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    EXPECT_EQ(log, (Log{"root.viewDidLoad", "root.willAppear", "root.didAppear"}));
}

// On a visible window, the old root's willDisappear comes before the new root even loads. Its
// didDisappear lands between the new root's load and willAppear, and the window keeps only the new
// view.
TEST_F(ViewControllerTest, replacingTheRootOfAVisibleWindowSwapsAppearance) {
    auto first = std::make_shared<Recorder>("first", log);
    auto second = std::make_shared<Recorder>("second", log);
    auto window = makeWindow();
    window->setRootViewController(first);
    window->makeKeyAndVisible();
    log.clear();
    window->setRootViewController(second);
    EXPECT_EQ(log, (Log{"first.willDisappear", "second.viewDidLoad", "first.didDisappear", "second.willAppear",
                        "second.didAppear"}));
    EXPECT_EQ(first->view()->superview(), nullptr);
    ASSERT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews()[0], second->view());
}

// A second begin with true while already appearing is ignored, and a begin with false switches to
// disappearing. The two end calls together log one didDisappear, and the final state is
// Disappeared.
TEST_F(ViewControllerTest, abandonedAppearanceEndsAsDisappeared) {
    auto page = std::make_shared<Recorder>("page", log);
    page->view();
    log.clear();
    page->beginAppearanceTransition(true, true);
    page->beginAppearanceTransition(true, true);
    page->beginAppearanceTransition(false, true);
    page->endAppearanceTransition();
    page->endAppearanceTransition();
    EXPECT_EQ(log, (Log{"page.willAppear", "page.willDisappear", "page.didDisappear"}));
    EXPECT_EQ(page->appearanceState(), ViewController::AppearanceState::Disappeared);
}

// Adopting a child held by another parent first detaches it (didMove null), then calls willMove
// for the new parent. Removing calls didMove(null) itself, so the caller sends only willMove(null)
// beforehand.
TEST_F(ViewControllerTest, containmentCallsTheOtherMoveAndKeepsTheParentWeak) {
    Family family(log);
    EXPECT_EQ(log, (Log{"parent.viewDidLoad", "shown.viewDidLoad", "shown.willMove", "shown.didMove",
                        "offscreen.willMove", "offscreen.didMove"}));
    EXPECT_EQ(family.parent->childViewControllers().size(), 2u);
    EXPECT_EQ(family.shown->parentViewController(), family.parent);

    log.clear();
    auto other = std::make_shared<Recorder>("other", log);
    other->addChildViewController(family.offscreen);
    EXPECT_EQ(log, (Log{"offscreen.didMove(null)", "offscreen.willMove"})) << "moving removes from the old parent";
    EXPECT_EQ(family.parent->childViewControllers().size(), 1u);

    log.clear();
    family.shown->willMoveToParentViewController(nullptr);
    family.shown->removeFromParentViewController();
    EXPECT_EQ(log, (Log{"shown.willMove(null)", "shown.didMove(null)"}));
    EXPECT_EQ(family.shown->parentViewController(), nullptr);
    EXPECT_TRUE(family.parent->childViewControllers().empty());
}

// The child keeps only a weak link to its parent, which is gone once the parent is released.
TEST_F(ViewControllerTest, childOutlivingItsParentHasNoParent) {
    auto parent = std::make_shared<ViewController>();
    auto child = std::make_shared<ViewController>();
    parent->addChildViewController(child);
    parent.reset();
    EXPECT_EQ(child->parentViewController(), nullptr);
}

// Rotating resizes the window, screen bounds and root view to 667 × 375 before the notification.
// willRotate goes to parents before children, then the notification, then willAnimate, then
// didRotate, parents first each time. The second rotation to the same orientation logs nothing.
TEST_F(ViewControllerTest, rotationResizesThenNotifiesThenCallsBackParentsFirst) {
    Family family(log);
    auto window = makeWindow();
    window->setRootViewController(family.parent);
    window->makeKeyAndVisible();
    log.clear();

    Rect rootFrameWhenNotified;
    int observer = 0;
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(&observer, ApplicationDidChangeStatusBarOrientationNotification, nullptr,
                       [&](const foundation::Notification& note) {
                           log.push_back("notification");
                           rootFrameWhenNotified = family.parent->view()->frame();
                           EXPECT_EQ(note.userInfo[StatusBarOrientationUserInfoKey].intValue(), 1);
                       });
    window->rotate(InterfaceOrientation::LandscapeLeft);
    window->rotate(InterfaceOrientation::LandscapeLeft);
    center.removeObserver(&observer);

    EXPECT_EQ(log, (Log{"parent.willRotate(4)", "shown.willRotate(4)", "notification", "parent.willAnimate(4)",
                        "shown.willAnimate(4)", "parent.didRotate(1)", "shown.didRotate(1)"}));
    EXPECT_EQ(rootFrameWhenNotified, (Rect{0, 0, 667, 375}));
    EXPECT_EQ(window->frame(), (Rect{0, 0, 667, 375}));
    EXPECT_EQ(family.shown->interfaceOrientation(), InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::mainScreen().bounds(), (Rect{0, 0, 667, 375}));
}
