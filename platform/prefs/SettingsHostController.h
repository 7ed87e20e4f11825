#pragma once

#include <memory>
#include <string>

#include "platform/prefs/ListController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace prefs {

// The settings host's screen: a 20-point status strip, a navigation bar titled with the pane's
// display name, and the pane controller (a child) filling the rest.
class SettingsHostController : public ui::ViewController {
public:
    static constexpr double statusBarHeight = 20;
    static constexpr double barHeight = 44;

    SettingsHostController(std::shared_ptr<ListController> pane, std::string title);

    std::string className() const override { return "SettingsHostController"; }
    const std::shared_ptr<ListController>& pane() const { return pane_; }
    std::shared_ptr<ui::NavigationBar> navigationBar() const { return bar_; }

    void loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<ListController> pane_;
    std::string barTitle_;
    std::shared_ptr<ui::NavigationBar> bar_;
};

}  // namespace prefs
