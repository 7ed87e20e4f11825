#include "platform/qt/QtGuiSetup.h"

#include <QGuiApplication>
#include <QThreadPool>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace ui {

namespace {

// A folder only this user can enter: made with mode 0700, or an existing one of ours put back
// to that mode. Anything else (another user's folder, a file, a link) is refused.
bool isPrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(path.c_str(), 0700) == 0;
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// What Qt says while the application is made, held back until it is known to have started.
struct StartMessage {
    QtMsgType type;
    const char* category;  // Qt's categories are static
    QString text;
};
std::string startingProgram;
std::vector<StartMessage> startMessages;

// Qt gives up on an unreachable window system with a fatal message after warnings that say why;
// the first of them ("could not connect to display :1") is the reason given.
void holdStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        startMessages.push_back({type, context.category, text});
        return;
    }
    const QString reason = startMessages.empty() ? text : startMessages.front().text;
    std::cerr << startingProgram << ": cannot open a window (" << reason.section('\n', 0, 0).toStdString()
              << "); --headless runs without a display" << std::endl;
    std::_Exit(1);
}

}  // namespace

std::string QtGuiSetup::missingDisplay() {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM")) return {};
    return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
}

std::unique_ptr<QGuiApplication> QtGuiSetup::makeApplication(const std::string& program, int& argc, char** argv) {
    startingProgram = program;
    const QtMessageHandler previousHandler = qInstallMessageHandler(holdStartMessage);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const StartMessage& message : std::exchange(startMessages, {}))
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category), message.text);
    return application;
}

void QtGuiSetup::useQuietRuntimeDirectory() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (given && *given) return;
    std::error_code error;
    auto temp = std::filesystem::temp_directory_path(error);
    if (error) temp = "/tmp";
    std::string path = (temp / ("ampora-runtime-" + std::to_string(::getuid()))).string();
    if (!isPrivateFolder(path)) {
        std::string pattern = (temp / "ampora-runtime-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        path = pattern;
    }
    ::setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
}

bool QtGuiSetup::ensureGuiApplication() {
    if (auto* existing = QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(existing) != nullptr;
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    useQuietRuntimeDirectory();
    // Qt keeps references to argc and argv for the application's lifetime.
    static int argc = 1;
    static char name[] = "ampora";
    static char* argv[] = {name, nullptr};
    // Never destroyed: fonts and images made under it may be held until the process ends.
    new QGuiApplication(argc, argv);
    return true;
}

void QtGuiSetup::releasePooledThreadsWhenIdle() {
    // None once an application of the process has ended.
    if (QThreadPool* pool = QThreadPool::globalInstance()) pool->setExpiryTimeout(0);
}

}  // namespace ui
