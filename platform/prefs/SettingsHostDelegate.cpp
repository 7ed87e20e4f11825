/*
 * Launches the host's single window. The pane's principal controller is made from the shared
 * registry by class name and wrapped in a SettingsHostController titled with the pane's name.
 */
#include "platform/prefs/SettingsHostDelegate.h"

#include "platform/prefs/PaneRegistry.h"
#include "platform/prefs/SettingsHostController.h"
#include "platform/ui/Screen.h"

namespace prefs {

SettingsHostDelegate::SettingsHostDelegate(std::string principalClass, std::string title)
    : principalClass_(std::move(principalClass)), title_(std::move(title)) {}

std::string SettingsHostDelegate::windowTitle(const std::string& paneName) {
    return paneName.empty() ? "Settings" : paneName + " Settings";
}

bool SettingsHostDelegate::didFinishLaunchingWithOptions(ui::Application& application) {
    window_ = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->setBackgroundColor(ui::Color::whiteColor());
    auto pane = PaneRegistry::shared().makeController(principalClass_);
    if (pane) window_->setRootViewController(std::make_shared<SettingsHostController>(pane, title_));
    window_->makeKeyAndVisible();
    application.setKeyWindow(window_);
    // The window is still shown when no controller was made; only the return value reports the
    // failure.
    return pane != nullptr;
}

}  // namespace prefs
