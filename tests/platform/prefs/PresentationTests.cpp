/*
 * Tests presenting one view controller over another and the Switch control. Screen appends each
 * appearance callback, prefixed with its name, to a log that the test owns. When the presenting
 * controller is in a window, the presented view is added on top of the window at full size. It is
 * removed again on dismissal. The tests also cover a presenting controller outside a window, a
 * second presentation, completions, and tap routing.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Switch.h"
#include "tests/platform/prefs/PrefsFixture.h"

namespace {

// Logs its appearance calls.
class Screen : public ui::ViewController {
public:
    // log_ is held by reference, so the vector must outlive the Screen.
    explicit Screen(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void viewWillAppear(bool) override { log_.push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + " didDisappear"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class PresentationTest : public PrefsTest {
protected:
    // log is declared before root and sheet, so it is built first and destroyed after them, which
    // keeps their references valid.
    std::vector<std::string> log;
    std::shared_ptr<Screen> root = std::make_shared<Screen>(log, "root");
    std::shared_ptr<Screen> sheet = std::make_shared<Screen>(log, "sheet");
};

}  // namespace

TEST_F(PresentationTest, aPresentedControllerCoversTheWindowUntilItDismissesItself) {
    auto window = show(root);
    // Clearing drops root's own appearance calls from show(), so the expected log holds only the
    // sheet's calls.
    log.clear();
    bool presented = false;
    root->presentViewController(sheet, true, [&] { presented = true; });
    // The completion has run before presentViewController returns, without turning the run loop.
    EXPECT_TRUE(presented);
    // The sheet's view is the window's last subview, so it is topmost, and it fills the window
    // bounds.
    EXPECT_EQ(window->subviews().back(), sheet->view());
    EXPECT_EQ(sheet->view()->frame(), window->bounds());
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_EQ(sheet->presentingViewController(), root);

    bool dismissed = false;
    sheet->dismissViewControllerAnimated(true, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(sheet->view()->superview(), nullptr);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(sheet->presentingViewController(), nullptr);
    // Root gets no disappear or appear calls while it is covered; only the sheet's four calls are
    // logged.
    EXPECT_EQ(log, (std::vector<std::string>{"sheet willAppear", "sheet didAppear", "sheet willDisappear",
                                             "sheet didDisappear"}));
}

TEST_F(PresentationTest, aSecondPresentationIsIgnoredAndASheetOutsideAWindowIsOnlyRecorded) {
    root->presentViewController(sheet, false);
    EXPECT_EQ(root->presentedViewController(), sheet);
    // Root has no window here, so the presentation is recorded but the sheet's view gets no
    // superview.
    EXPECT_EQ(sheet->view()->superview(), nullptr);
    auto other = std::make_shared<Screen>(log, "other");
    // While sheet is presented, a second presentation changes nothing and other gets no presenter.
    root->presentViewController(other, false);
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_EQ(other->presentingViewController(), nullptr);
    root->presentViewController(root, false);
    EXPECT_EQ(root->presentingViewController(), nullptr);
}

TEST_F(PresentationTest, dismissingWithNothingPresentedStillRunsTheCompletion) {
    bool ran = false;
    root->dismissViewControllerAnimated(false, [&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(PresentationTest, tapsReachThePresentedScreenAndNotTheOneBelow) {
    auto window = show(root);
    auto below = std::make_shared<ui::Switch>(ui::Rect{10, 10, 0, 0});
    root->view()->addSubview(below);
    root->presentViewController(sheet, false);
    window->sendTap({20, 20});
    // The sheet covers the whole window, so the tap reaches it and the switch below stays off.
    EXPECT_FALSE(below->isOn());
    sheet->dismissViewControllerAnimated(false);
    window->sendTap({20, 20});
    // After dismissal the same tap point reaches the switch and turns it on.
    EXPECT_TRUE(below->isOn());
}

TEST(Switch, aTapFlipsAnEnabledSwitchAndSendsValueChangedWhileSetOnSendsNothing) {
    ui::Switch control({5, 5, 200, 200});
    // The Switch keeps the frame's origin but replaces the 200 x 200 size with its own width and
    // height.
    EXPECT_EQ(control.frame(), (ui::Rect{5, 5, ui::Switch::width, ui::Switch::height}));
    int changes = 0;
    control.addTarget([&] { ++changes; }, ui::ControlEvent::ValueChanged);
    control.setOn(true);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(control.handleTap({1, 1}));
    EXPECT_FALSE(control.isOn());
    EXPECT_EQ(changes, 1);
    control.setEnabled(false);
    // A disabled switch reports the tap as unhandled, keeps its state and sends no event.
    EXPECT_FALSE(control.handleTap({1, 1}));
    EXPECT_FALSE(control.isOn());
    EXPECT_EQ(changes, 1);
}
