#pragma once

#include <memory>
#include <string>

class QGuiApplication;

namespace ui {

// What Qt needs before it draws: a GUI application and, for a quiet start without a desktop
// session, a runtime folder.
class QtGuiSetup {
public:
    // When XDG_RUNTIME_DIR is unset, points it at a private folder (mode 0700, owned by this
    // user) in the temporary folder, so Qt does not warn about its absence.
    static void useQuietRuntimeDirectory();
    // Makes a QGuiApplication when the process has no Qt application yet, on the offscreen
    // platform unless QT_QPA_PLATFORM names another; it lives until the process ends. False when
    // the process already has a non-GUI application, which cannot draw text.
    static bool ensureGuiApplication();
    // Why a window cannot be opened: neither a display (DISPLAY, WAYLAND_DISPLAY) nor a platform
    // (QT_QPA_PLATFORM) is named, where Qt would abort. Empty when one is named.
    static std::string missingDisplay();
    // The program's application, from argv (which must outlive it). Should the window system that
    // the environment names be out of reach, where Qt would abort, the process ends with status 1
    // after one line on standard error that begins with program and suggests --headless.
    static std::unique_ptr<QGuiApplication> makeApplication(const std::string& program, int& argc, char** argv);
    // Qt's raster engine splits large fills over the global thread pool, whose threads would
    // then wait half a minute for more; a program that mostly sleeps lets them end at once.
    static void releasePooledThreadsWhenIdle();
};

}  // namespace ui
