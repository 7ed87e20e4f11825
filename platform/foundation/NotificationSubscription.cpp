/*
 * Ends a notification centre's registrations when a subscription goes, is reset or is replaced.
 * The centre builds each subscription from its own address, a weak handle on its lifetime token,
 * the observer and a registration id. Moves hand these on and leave the source empty, and reset
 * checks the token before calling back into the centre.
 */
#include "platform/foundation/NotificationSubscription.h"

#include <utility>

#include "platform/foundation/NotificationCenter.h"

namespace foundation {

NotificationSubscription::NotificationSubscription(NotificationCenter& center, std::weak_ptr<void> centerLifetime,
                                                   const void* observer, std::uint64_t registration)
    : center_(&center), centerLifetime_(std::move(centerLifetime)), observer_(observer), registration_(registration) {}

NotificationSubscription::~NotificationSubscription() { reset(); }

NotificationSubscription::NotificationSubscription(NotificationSubscription&& other) noexcept
    : center_(std::exchange(other.center_, nullptr)),
      centerLifetime_(std::move(other.centerLifetime_)),
      observer_(std::exchange(other.observer_, nullptr)),
      registration_(std::exchange(other.registration_, 0)) {}

NotificationSubscription& NotificationSubscription::operator=(NotificationSubscription&& other) noexcept {
    if (this != &other) {
        // Ends what this one held before taking the other's; the self-check keeps a self-move from
        // ending registrations it would then keep.
        reset();
        center_ = std::exchange(other.center_, nullptr);
        centerLifetime_ = std::move(other.centerLifetime_);
        observer_ = std::exchange(other.observer_, nullptr);
        registration_ = std::exchange(other.registration_, 0);
    }
    return *this;
}

void NotificationSubscription::reset() {
    // Cleared before the call, so a second reset, or the destructor after one, never calls the
    // centre again.
    NotificationCenter* center = std::exchange(center_, nullptr);
    if (center && !centerLifetime_.expired()) {
        // Zero stands for every registration of observer_, looked up now rather than when the
        // subscription was made.
        if (registration_ != 0)
            center->removeRegistration(registration_);
        else
            center->removeObserver(observer_);
    }
    centerLifetime_.reset();
    observer_ = nullptr;
    registration_ = 0;
}

}  // namespace foundation
