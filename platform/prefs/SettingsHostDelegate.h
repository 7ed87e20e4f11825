#pragma once

#include <memory>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace prefs {

// The settings host's application delegate: makes the pane's principal controller (registered by
// the loaded plugin) and shows it in a SettingsHostController in the key window. A controller
// class the registry cannot make leaves the window empty and launch reports false.
class SettingsHostDelegate : public ui::ApplicationDelegate {
public:
    SettingsHostDelegate(std::string principalClass, std::string title);

    // The desktop window's title for a pane, such as "Ampora Settings": the host stands in for the
    // phone's Settings app showing one pane, and a bare "Settings" would read as the desktop's own.
    static std::string windowTitle(const std::string& paneName);

    bool didFinishLaunchingWithOptions(ui::Application& application) override;
    std::shared_ptr<ui::Window> window() const override { return window_; }

private:
    std::string principalClass_;
    std::string title_;
    std::shared_ptr<ui::Window> window_;
};

}  // namespace prefs
