/*
 * Specifies NotificationCenter, which keeps per-observer registrations of a handler for a name and
 * a sender. In a registration, an empty name or a null sender matches any. Posting calls matching
 * handlers synchronously in registration order. The tests cover removal by observer, name and
 * sender, and registrations changed from inside a handler. They also cover nested posts and
 * NotificationSubscription handles from subscribe and everyRegistrationOf, which end registrations
 * when reset, destroyed or assigned, even after their centre is gone.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using foundation::Notification;
using foundation::NotificationCenter;

namespace {

// Distinct addresses that stand for observers and senders.
struct Objects {
    // Only the addresses matter; the values are never read.
    int observer = 0, other = 0, third = 0, sender = 0, otherSender = 0;
};

// Fixture with one centre and a calls log into which each recorded handler appends its label in
// call order.
class NotificationCenterTest : public testing::Test {
protected:
    // Registers a handler that appends label to calls.
    void record(const void* observer, const std::string& name, const void* sender, const std::string& label) {
        // label is captured by value so the handler keeps its own copy after the caller's string
        // is gone; this is captured to reach calls.
        center.addObserver(observer, name, sender, [this, label](const Notification&) { calls.push_back(label); });
    }

    NotificationCenter center;
    Objects o;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(NotificationCenterTest, deliversInRegistrationOrderIncludingRepeatedRegistrations) {
    record(&o.other, "A", nullptr, "other");
    record(&o.observer, "A", nullptr, "first");
    // An empty name matches every notification, so this registration is called between the two of
    // o.observer.
    record(&o.third, "", nullptr, "every name");
    // A second registration by the same observer for the same name and sender is kept alongside
    // the first, so o.observer is called twice.
    record(&o.observer, "A", nullptr, "second");

    center.postNotification("A");

    EXPECT_EQ(calls, (std::vector<std::string>{"other", "first", "every name", "second"}));
}

TEST_F(NotificationCenterTest, nameAndSenderSelectWhichRegistrationsAreCalled) {
    record(&o.observer, "A", nullptr, "A from anyone");
    record(&o.observer, "A", &o.sender, "A from sender");
    record(&o.observer, "", &o.sender, "anything from sender");
    record(&o.observer, "B", nullptr, "B from anyone");

    // A null sender in a registration accepts any sender, but a post with a null sender reaches
    // only null-sender registrations; e.g. C from o.sender reaches only the empty-name one.
    const struct {
        std::string name;
        const void* sender;
        std::vector<std::string> expected;
    } cases[] = {
        {"A", nullptr, {"A from anyone"}},
        {"A", &o.sender, {"A from anyone", "A from sender", "anything from sender"}},
        {"A", &o.otherSender, {"A from anyone"}},
        {"C", &o.sender, {"anything from sender"}},
        {"C", nullptr, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        center.postNotification(c.name, c.sender);
        EXPECT_EQ(calls, c.expected) << c.name << " from " << c.sender;
    }
}

TEST_F(NotificationCenterTest, handlerReceivesNameSenderAndUserInfo) {
    Notification received;
    center.addObserver(&o.observer, "A", nullptr, [&](const Notification& n) { received = n; });
    foundation::Value info;
    info.set("level", 42);

    center.postNotification("A", &o.sender, info);

    EXPECT_EQ(received.name, "A");
    EXPECT_EQ(received.object, &o.sender);
    EXPECT_EQ(received.userInfo["level"].intValue(), 42);
}

TEST_F(NotificationCenterTest, removalMatchesNameAndSenderOnlyWhereGiven) {
    // Each removal starts from the same five registrations; the posts below reach every one.
    const struct {
        const void* observer;
        std::string name;
        const void* sender;
        bool everything;
        std::set<std::string> left;
    } cases[] = {
        {&o.observer, "A", &o.sender, false, {"A/s2", "B/s1", "A/any", "any/s2"}},
        {&o.observer, "A", nullptr, false, {"B/s1", "any/s2"}},
        {&o.observer, "", &o.otherSender, false, {"A/s1", "B/s1", "A/any"}},
        {&o.observer, "", nullptr, false, {}},
        {&o.observer, "", nullptr, true, {}},
        {&o.other, "", nullptr, true, {"A/s1", "A/s2", "B/s1", "A/any", "any/s2"}},
    };
    // In removal, an empty name or null sender widens the match: removing A with a null sender
    // takes A/s1, A/s2 and A/any, leaving B/s1 and any/s2, and removing everything of o.other
    // removes nothing here.
    for (const auto& c : cases) {
        // A new centre per case so every removal starts from the same five registrations.
        NotificationCenter fresh;
        std::set<std::string> called;
        const auto add = [&](std::string name, const void* sender, std::string label) {
            fresh.addObserver(&o.observer, std::move(name), sender,
                              [&called, label](const Notification&) { called.insert(label); });
        };
        add("A", &o.sender, "A/s1");
        add("A", &o.otherSender, "A/s2");
        add("B", &o.sender, "B/s1");
        add("A", nullptr, "A/any");
        add("", &o.otherSender, "any/s2");

        if (c.everything)
            fresh.removeObserver(c.observer);
        else
            fresh.removeObserver(c.observer, c.name, c.sender);
        for (const char* name : {"A", "B"}) {
            fresh.postNotification(name, &o.sender);
            fresh.postNotification(name, &o.otherSender);
        }
        EXPECT_EQ(called, c.left) << "removing name '" << c.name << "' sender " << c.sender;
        // The count must equal the number of labels still reached, so removal leaves no uncounted
        // remainder either.
        EXPECT_EQ(fresh.registrationCount(&o.observer), c.left.size());
    }
}

TEST_F(NotificationCenterTest, observerThatRemovesItselfDuringPostIsSafe) {
    record(&o.other, "A", nullptr, "before");
    center.addObserver(&o.observer, "A", nullptr, [this, label = std::string("self")](auto&) {
        // Removing itself mid-post must not stop that post: the later handler still runs, and only
        // the next post skips this one.
        center.removeObserver(&o.observer);
        // The closure is still alive while it runs, though its registration is gone.
        calls.push_back(label);
    });
    record(&o.third, "A", nullptr, "after");

    center.postNotification("A");
    center.postNotification("A");

    EXPECT_EQ(calls, (std::vector<std::string>{"before", "self", "after", "before", "after"}));
}

TEST_F(NotificationCenterTest, observerRemovedByAnEarlierHandlerIsNotCalledInThatPost) {
    center.addObserver(&o.observer, "A", nullptr, [this](auto&) {
        calls.push_back("remover");
        // Removal takes effect within the running post, so o.other's handler, which comes later in
        // order, is skipped.
        center.removeObserver(&o.other, "A", nullptr);
    });
    record(&o.other, "A", nullptr, "removed");
    record(&o.third, "A", nullptr, "kept");

    center.postNotification("A");

    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "kept"}));
    EXPECT_EQ(center.registrationCount(&o.other), 0u);
}

TEST_F(NotificationCenterTest, observerAddedDuringPostWaitsForTheNextPost) {
    center.addObserver(&o.observer, "A", nullptr, [this](auto&) {
        calls.push_back("adder");
        // The guard stops the second post from adding a second copy; the handler added during the
        // first post is reached only by the second.
        if (center.registrationCount(&o.other) == 0) record(&o.other, "A", nullptr, "added");
    });

    center.postNotification("A");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));

    center.postNotification("A");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST_F(NotificationCenterTest, nestedPostIsDeliveredBeforeTheOuterPostGoesOn) {
    center.addObserver(&o.observer, "outer", nullptr, [this](auto&) {
        calls.push_back("outer 1");
        // The inner post is delivered in full before the outer post goes on to its next handler.
        center.postNotification("inner");
    });
    record(&o.other, "inner", nullptr, "inner");
    record(&o.third, "outer", nullptr, "outer 2");

    center.postNotification("outer");

    EXPECT_EQ(calls, (std::vector<std::string>{"outer 1", "inner", "outer 2"}));
}

TEST_F(NotificationCenterTest, aSubscriptionEndsOnlyItsOwnRegistration) {
    // Each way of ending the subscription; the observer's other registration, and a newer one
    // for the same name made after the centre's own removal, must survive it.
    enum class End { Destroy, Reset, AssignEmpty, AssignAnother };
    for (End end : {End::Destroy, End::Reset, End::AssignEmpty, End::AssignAnother}) {
        NotificationCenter fresh;
        std::vector<std::string> seen;
        const auto note = [&seen](std::string label) {
            return [&seen, label](const Notification&) { seen.push_back(label); };
        };
        // Held through unique_ptr so the Destroy case can run the subscription's destructor while
        // the centre lives on.
        auto subscription = std::make_unique<foundation::NotificationSubscription>(
            fresh.subscribe(&o.observer, "A", nullptr, note("subscribed")));
        fresh.addObserver(&o.observer, "B", nullptr, note("kept"));
        fresh.postNotification("A");
        // Ends the subscribed registration through the centre; newer then has the same observer,
        // name and sender, so a subscription ending by those values would take it too.
        fresh.removeObserver(&o.observer, "A", nullptr);
        fresh.addObserver(&o.observer, "A", nullptr, note("newer"));

        if (end == End::Destroy)
            subscription.reset();
        else if (end == End::Reset)
            subscription->reset();
        else if (end == End::AssignEmpty)
            *subscription = {};
        else
            *subscription = fresh.subscribe(&o.other, "A", nullptr, note("other"));
        fresh.postNotification("A");
        fresh.postNotification("B");

        // The first A post gives subscribed; after the end, A gives newer and, in the
        // AssignAnother case, other; the B post gives kept.
        const std::vector<std::string> expected = end == End::AssignAnother
                                                      ? std::vector<std::string>{"subscribed", "newer", "other", "kept"}
                                                      : std::vector<std::string>{"subscribed", "newer", "kept"};
        EXPECT_EQ(seen, expected) << static_cast<int>(end);
        // Two remain, kept on B and newer on A; the replacement in the AssignAnother case belongs
        // to o.other and is not counted.
        EXPECT_EQ(fresh.registrationCount(&o.observer), 2u) << static_cast<int>(end);
    }
}

TEST_F(NotificationCenterTest, aMovedSubscriptionEndsOnceWhereItLandsAndAnEmptyOneEndsNothing) {
    foundation::NotificationSubscription outer;
    {
        auto inner = center.subscribe(&o.observer, "A", nullptr, [this](auto&) { calls.push_back("A"); });
        // Moving hands the registration to outer, so inner's destruction at the end of this block
        // ends nothing.
        outer = std::move(inner);
    }
    center.postNotification("A");
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    outer.reset();
    center.postNotification("A");
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));

    // With a null observer this handler is never called, and resetting its handle leaves
    // o.observer's kept registration in place.
    auto unregistered = center.subscribe(nullptr, "A", nullptr, [this](auto&) { calls.push_back("none"); });
    record(&o.observer, "A", nullptr, "kept");
    unregistered.reset();
    center.postNotification("A");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "kept"}));
}

TEST_F(NotificationCenterTest, everyRegistrationOfAnObserverEndsWithItsSubscriptionWhenEverMade) {
    record(&o.observer, "A", nullptr, "before");
    {
        // Ending this scope removes every registration of o.observer, both before, made earlier,
        // and after, made while it lived, but none of o.other's.
        auto scope = center.everyRegistrationOf(&o.observer);
        record(&o.observer, "B", &o.sender, "after");
        record(&o.other, "A", nullptr, "other");
        center.postNotification("A");
        center.postNotification("B", &o.sender);
    }
    center.postNotification("A");
    center.postNotification("B", &o.sender);

    // Inside the scope A gives before and other, and B gives after; afterwards only other is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "other", "after", "other"}));
    EXPECT_EQ(center.registrationCount(&o.observer), 0u);
}

TEST_F(NotificationCenterTest, subscriptionEndedDuringPostIsNotCalledAfterwards) {
    foundation::NotificationSubscription later;
    auto self = center.subscribe(&o.observer, "A", nullptr, [&](auto&) {
        calls.push_back("ender");
        // Ending a subscription from inside a handler keeps its handler from running later in the
        // same post.
        later.reset();
    });
    later = center.subscribe(&o.other, "A", nullptr, [this](auto&) { calls.push_back("ended"); });

    center.postNotification("A");

    EXPECT_EQ(calls, (std::vector<std::string>{"ender"}));
}

TEST_F(NotificationCenterTest, subscriptionsThatOutliveTheirCentreEndQuietly) {
    foundation::NotificationSubscription one, every;
    {
        NotificationCenter shortLived;
        one = shortLived.subscribe(&o.observer, "A", nullptr, [](auto&) {});
        every = shortLived.everyRegistrationOf(&o.observer);
    }
    // Ending them must not touch the centre that has gone (a sanitizer build sees any access).
    one.reset();
    every.reset();
}
