/*
 * Keeps shown alerts in a deque whose front is the open alert, so removing the front opens the
 * next one with no further step. Each change asks every window to redraw so the alert on screen
 * follows the queue.
 */
#include "platform/ui/AlertCenter.h"

#include <algorithm>

#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

namespace ui {

AlertCenter& AlertCenter::shared() {
    static AlertCenter center;
    return center;
}

void AlertCenter::enqueue(std::shared_ptr<AlertView> alert) {
    // A null alert is ignored, and so is one already queued, found by pointer.
    if (!alert || std::find(alerts_.begin(), alerts_.end(), alert) != alerts_.end()) return;
    alerts_.push_back(std::move(alert));
    Window::setNeedsDisplayOfAllWindows();
}

void AlertCenter::remove(const AlertView& alert) {
    // Alerts are matched by address, so a caller holding only a reference can still remove one.
    auto it = std::find_if(alerts_.begin(), alerts_.end(), [&](auto& a) { return a.get() == &alert; });
    if (it == alerts_.end()) return;
    alerts_.erase(it);
    Window::setNeedsDisplayOfAllWindows();
}

bool AlertCenter::contains(const AlertView& alert) const {
    return std::any_of(alerts_.begin(), alerts_.end(), [&](auto& a) { return a.get() == &alert; });
}

std::shared_ptr<AlertView> AlertCenter::openAlert() const { return alerts_.empty() ? nullptr : alerts_.front(); }

std::vector<std::shared_ptr<AlertView>> AlertCenter::waitingAlerts() const {
    if (alerts_.empty()) return {};
    return {alerts_.begin() + 1, alerts_.end()};
}

bool AlertCenter::pressButton(long index) {
    auto open = openAlert();
    return open && open->pressButton(index);
}

void AlertCenter::clear() {
    alerts_.clear();
    Window::setNeedsDisplayOfAllWindows();
}

}  // namespace ui
