/*
 * Tests alert views and the shared alert centre that queues them. One alert is open at a time, and
 * alerts shown meanwhile wait in order. Pressing or dismissing the open alert opens the next one.
 * A recording delegate turns each callback into a "what title index" string, so a test can compare
 * the whole event sequence. The fixture builds alerts with a fixed message and a "Back" cancel
 * button, and owns their delegate because alerts keep only a weak reference to it. Other tests
 * check that an open alert blocks window taps, is kept alive by the centre, and maps taps to its
 * buttons.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {

// Appends one line per callback, so an expectation reads as the exact order of click, will-dismiss
// and did-dismiss reports.
struct RecordingDelegate : AlertViewDelegate {
    std::vector<std::string> events;
    void clickedButtonAtIndex(AlertView& alert, long index) override { note("clicked", alert, index); }
    void willDismissWithButtonIndex(AlertView& alert, long index) override { note("willDismiss", alert, index); }
    void didDismissWithButtonIndex(AlertView& alert, long index) override { note("didDismiss", alert, index); }
    void note(const std::string& what, AlertView& alert, long index) {
        events.push_back(what + " " + alert.title() + " " + std::to_string(index));
    }
};

class AlertViewTest : public UiTest {
protected:
    // Every alert gets "Back" as its cancel title, so the cancel button is index 0 and the other
    // titles follow from 1.
    std::shared_ptr<AlertView> makeAlert(const std::string& title, std::vector<std::string> others = {}) {
        return std::make_shared<AlertView>(title, "message", heldDelegate, "Back", std::move(others));
    }
    AlertCenter& center = AlertCenter::shared();
    // Alerts hold their delegate weakly.
    std::shared_ptr<RecordingDelegate> heldDelegate = std::make_shared<RecordingDelegate>();
    // Declared after heldDelegate so it binds to an object that already exists; it dangles once
    // heldDelegate is reset, so a test that resets it must stop using it.
    RecordingDelegate& delegate = *heldDelegate;
};

}  // namespace

TEST_F(AlertViewTest, buttonsPutTheCancelButtonFirst) {
    auto alert = makeAlert("a", {"Yes", "No"});
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"Back", "Yes", "No"}));
    // Index 3 is one past the last of three buttons, and an out-of-range index yields an empty
    // title rather than failing.
    EXPECT_EQ(alert->buttonTitleAtIndex(3), "");
    // An empty cancel title gives no cancel button, so the index is -1 and only "Only" is counted.
    AlertView noCancel("t", "m", nullptr, "", {"Only"});
    EXPECT_EQ(noCancel.cancelButtonIndex(), -1);
    EXPECT_EQ(noCancel.numberOfButtons(), 1);
}

TEST_F(AlertViewTest, alertsShownWhileOneIsOpenWaitInOrderAndOpenAsEachCloses) {
    auto first = makeAlert("first"), second = makeAlert("second"), third = makeAlert("third", {"More"});
    first->show();
    second->show();
    third->show();
    // Showing an alert that is already waiting does not queue it twice, so the queue stays second,
    // third.
    second->show();
    EXPECT_EQ(center.openAlert(), first);
    EXPECT_EQ(center.waitingAlerts(), (std::vector<std::shared_ptr<AlertView>>{second, third}));

    EXPECT_FALSE(second->pressButton(0)) << "a waiting alert has no buttons to press";
    // The centre presses the open alert, so this closes first and lets second open.
    EXPECT_TRUE(center.pressButton(0));
    EXPECT_EQ(center.openAlert(), second);
    EXPECT_TRUE(second->pressButton(0));
    // Third has only Back and More, at indices 0 and 1.
    EXPECT_FALSE(center.pressButton(2)) << "no such button";
    EXPECT_TRUE(center.pressButton(1));
    EXPECT_EQ(center.openAlert(), nullptr);
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"clicked first 0", "willDismiss first 0", "didDismiss first 0",
                                        "clicked second 0", "willDismiss second 0", "didDismiss second 0",
                                        "clicked third 1", "willDismiss third 1", "didDismiss third 1"}));
}

TEST_F(AlertViewTest, dismissingInCodeClosesWithoutAClickAndLeavesUnshownAlertsAlone) {
    auto open = makeAlert("open"), waiting = makeAlert("waiting"), unshown = makeAlert("unshown");
    open->show();
    waiting->show();
    // Dismissing a waiting alert takes it out of the queue and sends only the two dismiss
    // callbacks, with no click. The unshown alert sends nothing, and the open one stays up.
    waiting->dismissWithClickedButtonIndex(0);
    unshown->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"willDismiss waiting 0", "didDismiss waiting 0"}));
    EXPECT_TRUE(center.waitingAlerts().empty());
    EXPECT_TRUE(open->isVisible());
}

TEST_F(AlertViewTest, anAlertWhoseDelegateHasGoneStillClosesOnAPress) {
    auto alert = makeAlert("orphan");
    alert->show();
    heldDelegate.reset();  // delegate is not used after this
    EXPECT_EQ(alert->delegate(), nullptr);
    // With no delegate to call, the press still returns true and closes the alert.
    EXPECT_TRUE(alert->pressButton(0));
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(AlertViewTest, anOpenAlertKeepsTapsFromTheWindow) {
    auto window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame({0, 0, 100, 100});
    int taps = 0;
    button->addTarget([&] { ++taps; }, ControlEvent::TouchUpInside);
    window->addSubview(button);
    window->makeKeyAndVisible();
    makeAlert("modal")->show();
    // While the alert is open, a tap inside the button's frame is refused. After the press the
    // same point reaches the button, and the count of 1 shows the first tap was never delivered.
    EXPECT_FALSE(window->sendTap({50, 50}));
    center.pressButton(0);
    EXPECT_TRUE(window->sendTap({50, 50}));
    EXPECT_EQ(taps, 1);
}

TEST_F(AlertViewTest, theCentreKeepsAShownAlertAliveUntilItCloses) {
    std::weak_ptr<AlertView> weak;
    {
        auto alert = makeAlert("held");
        weak = alert;
        alert->show();
    }
    // The local pointer went out of scope, so only the centre's reference keeps the alert alive,
    // and closing it releases that last owner.
    ASSERT_FALSE(weak.expired());
    center.pressButton(0);
    EXPECT_TRUE(weak.expired());
}

TEST_F(AlertViewTest, aTapOnAButtonOfTheOpenAlertPressesItAndOtherTapsAreLost) {
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    auto alert = makeAlert("Title", {"Yes"});
    alert->show();
    // Two buttons side by side under the text: the cancel button left, "Yes" right.
    std::optional<Point> yes;
    // Scans down from the vertical middle of the 320 by 480 window at x 200, right of centre, in
    // 2-point steps until it hits button 1. The same row at x 120, left of centre, must then be
    // the cancel button.
    for (double y = 240; y < 480 && !yes; y += 2) {
        if (alert->buttonIndexAt({200, y}, window->bounds()) == 1) yes = Point{200, y};
    }
    ASSERT_TRUE(yes);
    EXPECT_EQ(alert->buttonIndexAt({120, yes->y}, window->bounds()), 0);

    EXPECT_FALSE(window->sendTap({5, 5})) << "outside the buttons nothing happens";
    EXPECT_EQ(center.openAlert(), alert);
    // A tap on the found point presses button 1 through the window and closes the alert.
    EXPECT_TRUE(window->sendTap(*yes));
    EXPECT_EQ(center.openAlert(), nullptr);
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"clicked Title 1", "willDismiss Title 1", "didDismiss Title 1"}));
}
