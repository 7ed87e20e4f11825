/*
 * Builds the host screen. loadView makes a root HostView that holds the navigation bar, and
 * viewDidLoad adds the pane controller as a child and puts its view beneath the bar. HostView lays
 * both out whenever the size changes: the bar goes under the status strip and the pane goes below
 * the bar.
 */
#include "platform/prefs/SettingsHostController.h"

#include <algorithm>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace prefs {

namespace {

// Places the bar and the pane over the whole width whenever the size changes (rotation).
class HostView : public ui::View {
public:
    HostView(ui::Rect frame, std::shared_ptr<ui::View> bar) : ui::View(frame), bar_(std::move(bar)) {}

    std::string className() const override { return "View"; }
    void setPaneView(std::shared_ptr<ui::View> pane) { pane_ = std::move(pane); }

    void layoutSubviews() override {
        const ui::Rect b = bounds();
        // With the 20-point strip and 44-point bar, the pane starts at y=64. A 480-high root gives
        // the pane a height of 416, and a root under 64 high clamps it to 0.
        const double top = SettingsHostController::statusBarHeight + SettingsHostController::barHeight;
        bar_->setFrame({0, SettingsHostController::statusBarHeight, b.width, SettingsHostController::barHeight});
        if (auto pane = pane_.lock()) pane->setFrame({0, top, b.width, std::max(0.0, b.height - top)});
    }

private:
    std::shared_ptr<ui::View> bar_;
    std::weak_ptr<ui::View> pane_;
};

}  // namespace

SettingsHostController::SettingsHostController(std::shared_ptr<ListController> pane, std::string title)
    : pane_(std::move(pane)), barTitle_(std::move(title)) {}

void SettingsHostController::loadView() {
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    bar_ = std::make_shared<ui::NavigationBar>();
    bar_->setItems({std::make_shared<ui::NavigationItem>(barTitle_)});
    auto root = std::make_shared<HostView>(screen, bar_);
    root->setBackgroundColor(ui::Color::groupTableViewBackgroundColor());
    root->addSubview(bar_);
    setView(root);
}

void SettingsHostController::viewDidLoad() {
    if (!pane_) return;
    addChildViewController(pane_);
    auto paneView = pane_->view();
    // Index 0 puts the pane beneath the bar, which is already a subview, so the bar draws on top.
    view()->insertSubview(paneView, 0);
    static_cast<HostView&>(*view()).setPaneView(paneView);
    view()->setNeedsLayout();
    pane_->didMoveToParentViewController(this);
}

}  // namespace prefs
