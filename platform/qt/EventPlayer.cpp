/*
 * Replays scripted input against the application's key window. It also writes PNG snapshots and
 * the final view dump. A failed write clears the success flag that the run's exit status is read
 * from. Events that find no window or no alert are only reported, so the run goes on.
 */
#include "platform/qt/EventPlayer.h"

#include <iostream>

#include "platform/foundation/FileManager.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/ViewDump.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace ui {

EventPlayer::EventPlayer(std::string snapshotFolder) : folder_(std::move(snapshotFolder)) {}

std::shared_ptr<Window> EventPlayer::keyWindow() {
    auto& application = Application::sharedApplication();
    // The key window wins; the delegate's window covers a moment when none is key yet.
    if (auto window = application.keyWindow()) return window;
    return application.delegate() ? application.delegate()->window() : nullptr;
}

void EventPlayer::fail(const std::string& message) {
    std::cerr << "Ampora: " << message << '\n';
    succeeded_ = false;
}

void EventPlayer::perform(const ScriptEvent& event) {
    // Snapshot, device and alert events need no window, so they are handled before the lookup that
    // could end the event early.
    if (event.kind == ScriptEvent::Kind::Snapshot) return snapshot(event.name);
    if (event.kind == ScriptEvent::Kind::Device) return Device::currentDevice().setOrientation(event.deviceOrientation);
    if (event.kind == ScriptEvent::Kind::AlertButton) {
        if (!AlertCenter::shared().pressButton(event.buttonIndex))
            std::cerr << "Ampora: events line " << event.line << ": no open alert has button " << event.buttonIndex
                      << '\n';
        return;
    }
    auto window = keyWindow();
    if (!window) {
        std::cerr << "Ampora: events line " << event.line << ": there is no window\n";
        return;
    }
    switch (event.kind) {
        case ScriptEvent::Kind::Swipe:
            window->sendSwipe(event.direction);
            break;
        case ScriptEvent::Kind::Tap:
            window->sendTap(event.point);
            break;
        case ScriptEvent::Kind::Rotate:
            window->rotate(event.orientation);
            break;
        // Snapshot, Device and AlertButton already returned above.
        default:
            break;
    }
}

void EventPlayer::snapshot(const std::string& name) {
    auto window = keyWindow();
    // No folder or no window skips the picture silently, without marking the run as failed.
    if (folder_.empty() || !window) return;
    if (!foundation::FileManager::defaultManager().createDirectoryAtPath(folder_, true))
        return fail("cannot make the snapshot folder \"" + folder_ + "\"");
    std::string path = folder_ + "/" + name + ".png";
    if (!renderToPng(*window, path)) fail("cannot write \"" + path + "\"");
}

void EventPlayer::finish(const std::string& dumpPath) {
    // Every run ends with a "window" picture, whether or not a dump is asked for.
    snapshot("window");
    if (dumpPath.empty()) return;
    auto window = keyWindow();
    if (!window) return fail("no window to dump into \"" + dumpPath + "\"");
    // Lays out first so the dump shows current frames rather than those of the last drawn pass.
    window->layoutIfNeeded();
    if (!ViewDump::write(*window, dumpPath)) fail("cannot write \"" + dumpPath + "\"");
}

}  // namespace ui
