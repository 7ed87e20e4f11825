#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace foundation {

// A timer on the main run loop that its owner holds; it stops when invalidated or destroyed.
// The loop keeps the callback, so a callback may invalidate or even destroy its own timer.
class Timer {
public:
    // Fires after interval seconds, then every interval seconds when repeats.
    static std::unique_ptr<Timer> scheduledTimer(double interval, bool repeats, std::function<void()> fire);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void invalidate();
    // False after invalidate() and after a one-shot timer has fired.
    bool isValid() const { return valid_; }
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }

private:
    Timer(double interval, bool repeats) : interval_(interval), repeats_(repeats) {}

    double interval_;
    bool repeats_;
    bool valid_ = true;
    RunLoop* loop_ = nullptr;
    std::weak_ptr<void> loopLifetime_;  // the loop may be gone before its timers' owners
    RunLoop::TimerId id_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace foundation
