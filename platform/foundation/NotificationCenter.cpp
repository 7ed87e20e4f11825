/*
 * Keeps registrations (observer, name, optional sender, shared handler) in one list under a mutex
 * and delivers each posted notification to those that match. Ids come from a counter bumped under
 * the lock, so the list stays ordered by id. postNotification snapshots matches, then calls each
 * handler outside the lock after rechecking its id; subscribe and everyRegistrationOf hand ids to
 * NotificationSubscription objects tied to lifetime_.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace foundation {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, std::string name, const void* sender, Handler handler) {
    add(observer, std::move(name), sender, std::move(handler));
}

NotificationSubscription NotificationCenter::subscribe(const void* observer, std::string name, const void* sender,
                                                       Handler handler) {
    const std::uint64_t id = add(observer, std::move(name), sender, std::move(handler));
    // add returns 0 when it rejects a null observer or an empty handler, so nothing is registered
    // and the subscription is empty.
    if (id == 0) return {};
    return NotificationSubscription(*this, lifetime_, observer, id);
}

NotificationSubscription NotificationCenter::everyRegistrationOf(const void* observer) {
    if (!observer) return {};
    // A null observer gives an empty subscription; otherwise id 0 is passed along with the
    // observer.
    return NotificationSubscription(*this, lifetime_, observer, 0);
}

std::uint64_t NotificationCenter::add(const void* observer, std::string name, const void* sender, Handler handler) {
    // A registration without an observer or a callable handler would never be removable or
    // callable, so it is refused.
    if (!observer || !handler) return 0;
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextId_++;
    registrations_.push_back({id, observer, std::move(name), sender, std::make_shared<Handler>(std::move(handler))});
    return id;
}

void NotificationCenter::removeRegistration(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    // Ids are unique, so this removes at most one entry; an unknown id changes nothing.
    std::erase_if(registrations_, [id](const Registration& r) { return r.id == id; });
}

void NotificationCenter::removeObserver(const void* observer) {
    std::lock_guard lock(mutex_);
    std::erase_if(registrations_, [&](const Registration& r) { return r.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name, const void* sender) {
    std::lock_guard lock(mutex_);
    std::erase_if(registrations_, [&](const Registration& r) {
        // An empty name or a null sender matches anything: removeObserver(o, "", nullptr) removes
        // every registration of o.
        return r.observer == observer && (name.empty() || r.name == name) && (!sender || r.sender == sender);
    });
}

std::vector<NotificationCenter::Delivery> NotificationCenter::matching(const std::string& name,
                                                                       const void* sender) const {
    std::lock_guard lock(mutex_);
    std::vector<Delivery> deliveries;
    for (const Registration& r : registrations_) {
        // An empty registered name hears every name and a null registered sender hears every
        // sender; a registration for "x" from sender s hears ("x", s) but not ("x", t).
        if ((r.name.empty() || r.name == name) && (!r.sender || r.sender == sender))
            deliveries.push_back({r.id, r.handler});
    }
    return deliveries;
}

bool NotificationCenter::isRegistered(std::uint64_t id) const {
    // Ids only grow and erasing keeps order, so the list stays sorted by id.
    std::lock_guard lock(mutex_);
    return std::ranges::binary_search(registrations_, id, {}, &Registration::id);
}

void NotificationCenter::postNotification(const std::string& name, const void* sender, Value userInfo) {
    const Notification notification{name, sender, std::move(userInfo)};
    // The snapshot fixes who may be called (later additions are not in it); each entry is checked
    // again right before its call so that removals made by earlier handlers take effect at once.
    // The shared handler keeps a closure alive even if its registration goes while it runs.
    for (const Delivery& delivery : matching(name, sender)) {
        // Handlers run with the mutex released, so they may post, add or remove without deadlock.
        if (isRegistered(delivery.id)) (*delivery.handler)(notification);
    }
}

std::size_t NotificationCenter::registrationCount(const void* observer) const {
    std::lock_guard lock(mutex_);
    // Counts across all names and senders.
    return static_cast<std::size_t>(
        std::count_if(registrations_.begin(), registrations_.end(),
                      [observer](const Registration& r) { return r.observer == observer; }));
}

}  // namespace foundation
