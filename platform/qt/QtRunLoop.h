#pragma once

#include <memory>

#include "platform/foundation/RunLoop.h"

namespace foundation {

// The main run loop on Qt's event loop, for programs with a window or a real clock. It needs a
// QCoreApplication (or QGuiApplication) to exist while it runs; the ui layer creates that.
// Timers and posted blocks fire only while the loop runs; a block queued by a loop that has since
// been destroyed is dropped.
class QtRunLoop : public RunLoop {
public:
    QtRunLoop();
    ~QtRunLoop() override;

    double now() const override;
    TimerId schedule(double delay, double repeatInterval, Block block) override;
    void cancel(TimerId id) override;
    void post(Block block) override;

    // Runs the application's event loop until quit(); its exit code (1 without an application).
    int run();
    // Ends run(); callable from any thread, and before run() (it then returns at once).
    void quit();
    void quitAfter(double seconds);

    // A QCoreApplication for tools and tests that have none; destroys it when it goes. Does
    // nothing when an application already exists.
    class ApplicationScope {
    public:
        ApplicationScope();
        ~ApplicationScope();
        ApplicationScope(const ApplicationScope&) = delete;
        ApplicationScope& operator=(const ApplicationScope&) = delete;

    private:
        struct Application;
        std::unique_ptr<Application> application_;
    };

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace foundation
