/*
 * Wraps a main run loop schedule in an owned object. The loop keeps a callback holding a raw
 * pointer and a weak flag, and invalidate or destruction cancels the schedule.
 */
#include "platform/foundation/Timer.h"

namespace foundation {

std::unique_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, std::function<void()> fire) {
    std::unique_ptr<Timer> timer(new Timer(interval, repeats));
    Timer* self = timer.get();
    std::weak_ptr<bool> alive = timer->alive_;
    timer->loop_ = &RunLoop::main();
    timer->loopLifetime_ = timer->loop_->lifetime();
    timer->id_ = timer->loop_->schedule(interval, repeats ? interval : 0, [self, alive, fire = std::move(fire)] {
        // alive_ is destroyed with the Timer, so a firing that comes after destruction returns
        // here without touching self.
        if (alive.expired()) return;
        if (!self->repeats_) self->valid_ = false;
        // self may be destroyed by fire(); not used after.
        fire();
    });
    return timer;
}

Timer::~Timer() { invalidate(); }

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    if (!loopLifetime_.expired()) loop_->cancel(id_);
}

}  // namespace foundation
