#pragma once

namespace ui {

// The desktop session's browser and mail program, reached through Qt's desktop services.
class QtDesktop {
public:
    // Makes the desktop the application's open-URL handler, only when the Qt platform shows
    // windows on a real display: on the offscreen and minimal platforms (tests, headless runs)
    // there is no user to see a browser, and nothing may be started.
    static void becomeOpenURLHandler();
};

}  // namespace ui
