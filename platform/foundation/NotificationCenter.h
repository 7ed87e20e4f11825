#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/NotificationSubscription.h"
#include "platform/foundation/Value.h"

namespace foundation {

struct Notification {
    std::string name;
    const void* object = nullptr;
    Value userInfo;
};

// Registrations are keyed by observer identity, name and sender, as on the phone platform: an empty
// name observes every name, a null sender every sender. The centre never owns an observer; an
// observer removes itself before it dies, or holds a NotificationSubscription that does so.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // A null observer or an empty handler registers nothing.
    void addObserver(const void* observer, std::string name, const void* sender, Handler handler);
    // Registers as addObserver does; the registration also ends with the subscription (empty when
    // nothing was registered).
    [[nodiscard]] NotificationSubscription subscribe(const void* observer, std::string name, const void* sender,
                                                     Handler handler);
    // A subscription that, when it goes, ends every registration the observer then has here,
    // whenever made: for an observer that adds and removes itself by the rules above but must
    // never be called once it has gone.
    [[nodiscard]] NotificationSubscription everyRegistrationOf(const void* observer);

    // Every registration of the observer.
    void removeObserver(const void* observer);
    // The observer's registrations for name (empty: every name) and sender (null: every sender).
    void removeObserver(const void* observer, const std::string& name, const void* sender);

    // Delivers in registration order, on the posting thread. A registration removed during
    // delivery is not called afterwards; one added during delivery waits for the next post.
    // Handlers run without the centre's lock held, so they may add, remove and post.
    void postNotification(const std::string& name, const void* sender = nullptr, Value userInfo = {});

    std::size_t registrationCount(const void* observer) const;

private:
    friend class NotificationSubscription;

    struct Registration {
        std::uint64_t id;
        const void* observer;
        std::string name;
        const void* sender;
        std::shared_ptr<Handler> handler;
    };
    struct Delivery {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Delivery> matching(const std::string& name, const void* sender) const;
    bool isRegistered(std::uint64_t id) const;
    // The registration's id; 0 when nothing was registered.
    std::uint64_t add(const void* observer, std::string name, const void* sender, Handler handler);
    void removeRegistration(std::uint64_t id);

    mutable std::mutex mutex_;
    std::vector<Registration> registrations_;
    std::uint64_t nextId_ = 1;
    // Subscriptions that outlive the centre see this expire and leave it alone.
    std::shared_ptr<void> lifetime_ = std::make_shared<char>(0);
};

}  // namespace foundation
