#pragma once

#include <deque>
#include <memory>
#include <vector>

namespace ui {

class AlertView;

// The process-wide queue of shown alerts: the open one first, the waiting ones behind it. It
// owns the alerts it holds.
class AlertCenter {
public:
    static AlertCenter& shared();

    // Opens the alert when none is open; else it waits. An alert already held is not added twice.
    void enqueue(std::shared_ptr<AlertView> alert);
    // Takes the alert out; when it was the open one, the next waiting alert opens.
    void remove(const AlertView& alert);

    bool contains(const AlertView& alert) const;
    std::shared_ptr<AlertView> openAlert() const;
    std::vector<std::shared_ptr<AlertView>> waitingAlerts() const;
    // Presses a button of the open alert (input replay); false when none is open.
    bool pressButton(long index);
    // Forgets every alert without telling any delegate (program start, tests).
    void clear();

private:
    std::deque<std::shared_ptr<AlertView>> alerts_;
};

}  // namespace ui
