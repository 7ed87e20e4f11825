#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace foundation {
class UserDefaults;
}

namespace ui {
class AlertViewDelegate;
}

// The notice feed: a small JSON document of notices on the notice server, fetched once per
// launch. Each notice is shown once ever, in an alert, when the app's short version string
// contains the notice's version text; a flag per notice id in the standard user defaults keeps
// it from showing again. A notice is shown only once its flag is stored, and flags never go, so
// they are set only while the defaults keep room for them beyond a reserve for the app's other
// keys: past that no new notice is shown, and the defaults stay a file their reader takes.
class NoticeFeed {
public:
    static constexpr const char* path = "/notifications/com.quenvar.Ampora.json";
    // Values and keys of the defaults that flags leave free for the app's other keys:
    // "lastUpdateBatteryData" takes two, the rest is margin.
    static constexpr std::uint64_t reservedNodes = 64;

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
    struct Due {
        std::string flagKey;
        const foundation::Value* notice;
    };

    // Sets the flags of the notices to show, in feed order, as far as the room allows.
    static std::vector<Due> flagDueNotices(const foundation::Value& feed, foundation::UserDefaults& defaults);
    // The notice's id when the element is a usable notice, else 0.
    static std::int64_t validId(const foundation::Value& element);
    static bool versionMatches(const std::string& noticeVersion);
    void show(const foundation::Value& notice) const;

    std::weak_ptr<ui::AlertViewDelegate> alertDelegate_;
};
