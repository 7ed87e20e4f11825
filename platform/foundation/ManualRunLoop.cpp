#include "platform/foundation/ManualRunLoop.h"

#include <algorithm>
#include <utility>

namespace foundation {

namespace {
// Due times are sums of decimal intervals; a timer due within this much of the end of an
// advance still fires in it, so that ten steps of 0.1 s reach a timer due at 1 s.
constexpr double dueTolerance = 1e-9;
}  // namespace

double ManualRunLoop::now() const { return now_; }

RunLoop::TimerId ManualRunLoop::schedule(double delay, double repeatInterval, Block block) {
    if (repeatInterval > 0)
        repeatInterval = std::max(repeatInterval, minimumRepeatInterval);
    else
        repeatInterval = 0;
    const TimerId id = nextId_++;
    timers_.emplace(id,
                    Entry{now_ + std::max(delay, 0.0), repeatInterval, 0, std::make_shared<Block>(std::move(block))});
    return id;
}

void ManualRunLoop::cancel(TimerId id) { timers_.erase(id); }

void ManualRunLoop::post(Block block) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(block));
}

std::vector<RunLoop::Block> ManualRunLoop::takePosted() {
    std::lock_guard lock(postedMutex_);
    return std::exchange(posted_, {});
}

void ManualRunLoop::runPending() {
    for (auto batch = takePosted(); !batch.empty(); batch = takePosted()) {
        for (Block& block : batch) block();
    }
}

std::optional<double> ManualRunLoop::nextDue() const {
    std::optional<double> next;
    for (const auto& [id, entry] : timers_) {
        if (!next || entry.due() < *next) next = entry.due();
    }
    return next;
}

bool ManualRunLoop::fireNextDue(double until) {
    // Earliest due time first; the map's id order breaks ties in scheduling order.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (next == timers_.end() || it->second.due() < next->second.due()) next = it;
    }
    if (next == timers_.end() || next->second.due() > until + dueTolerance) return false;
    now_ = std::max(now_, next->second.due());
    // Held here: the callback may cancel its own timer, which drops the map's reference.
    const std::shared_ptr<Block> block = next->second.block;
    if (next->second.repeatInterval > 0)
        ++next->second.firings;
    else
        timers_.erase(next);
    (*block)();
    return true;
}

void ManualRunLoop::advance(double seconds) {
    const double until = now_ + std::max(seconds, 0.0);
    do {
        runPending();
    } while (fireNextDue(until));
    now_ = std::max(now_, until);
    runPending();
}

}  // namespace foundation
