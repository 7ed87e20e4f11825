#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/foundation/Value.h"

namespace ui {
class AlertViewDelegate;
}

// The notice feed: a small JSON document of notices on the notice server, fetched once per
// launch. Each notice is shown once ever, in an alert, when the app's short version string
// contains the notice's version text; a flag per notice id in the standard user defaults keeps
// it from showing again.
class NoticeFeed {
public:
    static constexpr const char* path = "/notifications/com.quenvar.Ampora.json";

    // The alerts' delegate (the application delegate), held weakly.
    explicit NoticeFeed(std::weak_ptr<ui::AlertViewDelegate> alertDelegate)
        : alertDelegate_(std::move(alertDelegate)) {}

    // Hands a GET of the feed to a new pinned client and returns at once; callable from any
    // thread. On success, on the main thread, a parsed object goes to sortMessages; any other
    // answer, and every failure, is dropped silently. Nothing is requested when the notice host
    // setting is missing. finished, when given, runs on the main thread once the exchange is
    // over, whatever its outcome.
    void retrieveMessages(std::function<void()> finished = nullptr) const;

    // Shows the due notices of a parsed feed, in array order (main thread).
    void sortMessages(const foundation::Value& feed) const;

    // The user-default key that marks a notice as shown: "betaMessage<id>".
    static std::string flagKey(std::int64_t id);

private:
    // The notice's id when the element is a usable notice, else 0.
    static std::int64_t validId(const foundation::Value& element);
    static bool versionMatches(const std::string& noticeVersion);
    void show(const foundation::Value& notice) const;

    std::weak_ptr<ui::AlertViewDelegate> alertDelegate_;
};
