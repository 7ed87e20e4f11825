#pragma once

#include <memory>
#include <string>

#include "platform/qt/EventScript.h"

namespace ui {

class Window;

// Carries out replayed input and writes the run's pictures and view dump. Input goes to the
// application's key window (alert buttons to the AlertCenter); an event that finds nothing to act
// on is reported on standard error and skipped.
class EventPlayer {
public:
    // snapshotFolder: where snapshots go (made when missing); empty: none are written.
    explicit EventPlayer(std::string snapshotFolder);

    void perform(const ScriptEvent& event);
    // <folder>/<name>.png of the key window at scale 2.
    void snapshot(const std::string& name);
    // At the end of a run: the snapshot "window" and, when dumpPath is set, the view dump.
    void finish(const std::string& dumpPath);
    // False once a picture or the dump could not be written.
    bool succeeded() const { return succeeded_; }

    // The application's key window, else its delegate's window.
    static std::shared_ptr<Window> keyWindow();

private:
    void fail(const std::string& message);

    std::string folder_;
    bool succeeded_ = true;
};

}  // namespace ui
