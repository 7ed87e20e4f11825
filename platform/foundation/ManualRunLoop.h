#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace foundation {

// A run loop on a virtual clock, for tests and headless runs: nothing happens until advance() or
// runPending(). Its clock starts at 0 seconds.
class ManualRunLoop : public RunLoop {
public:
    double now() const override;
    TimerId schedule(double delay, double repeatInterval, Block block) override;
    void cancel(TimerId id) override;
    void post(Block block) override;

    // Moves the clock forward by seconds, firing every timer that falls due on the way in time
    // order (ties in scheduling order; timers that re-arm included). During a callback the clock
    // reads that timer's due time. Blocks queued for a moment run before the timers due then.
    void advance(double seconds);
    // Runs queued blocks (and blocks they queue) without moving the clock.
    void runPending();

    std::size_t timerCount() const { return timers_.size(); }
    // When the next timer falls due, if any.
    std::optional<double> nextDue() const;

private:
    struct Entry {
        double firstDue;
        double repeatInterval;  // 0: fires once
        std::uint64_t firings = 0;
        std::shared_ptr<Block> block;

        double due() const { return firstDue + static_cast<double>(firings) * repeatInterval; }
    };
    bool fireNextDue(double until);
    std::vector<Block> takePosted();

    double now_ = 0;
    TimerId nextId_ = 1;
    std::map<TimerId, Entry> timers_;
    mutable std::mutex postedMutex_;
    std::vector<Block> posted_;
};

}  // namespace foundation
