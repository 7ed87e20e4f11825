#pragma once

#include <cstdint>
#include <memory>

namespace foundation {

class NotificationCenter;

// Ends registrations on a notification centre when it goes: one registration (from
// NotificationCenter::subscribe) or every registration of one observer (from
// NotificationCenter::everyRegistrationOf). Resetting it, or assigning another, ends them too; an
// empty one ends nothing. Move-only.
//
// It only removes, by the centre's own rules: a registration already removed or replaced ends
// quietly, and a centre that has gone first is left alone.
class NotificationSubscription {
public:
    NotificationSubscription() = default;
    ~NotificationSubscription();
    NotificationSubscription(NotificationSubscription&& other) noexcept;
    NotificationSubscription& operator=(NotificationSubscription&& other) noexcept;
    NotificationSubscription(const NotificationSubscription&) = delete;
    NotificationSubscription& operator=(const NotificationSubscription&) = delete;

    void reset();

private:
    friend class NotificationCenter;
    // registration 0 stands for every registration of observer.
    NotificationSubscription(NotificationCenter& center, std::weak_ptr<void> centerLifetime, const void* observer,
                             std::uint64_t registration);

    NotificationCenter* center_ = nullptr;
    std::weak_ptr<void> centerLifetime_;
    const void* observer_ = nullptr;
    std::uint64_t registration_ = 0;
};

}  // namespace foundation
