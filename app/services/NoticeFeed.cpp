#include "app/services/NoticeFeed.h"

#include <memory>
#include <vector>

#include "app/services/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyListNodes.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"

void NoticeFeed::retrieveMessages(std::function<void()> finished) const {
    const auto report = [finished] {
        if (finished) finished();
    };
    const std::string url = AppSettings::httpsUrl(AppSettings::fromMainBundle().noticeHost, path);
    if (url.empty()) {
        foundation::postToMain(report);
        return;
    }
    // The handler keeps a copy of this small object, so the feed need not outlive the request.
    const auto received = [feed = *this, report](const foundation::Value& object) {
        if (object.isDictionary()) feed.sortMessages(object);
        report();
    };
    AppSettings::pinnedClient().get(url, received, [report](const net::HttpError&) { report(); });
}

void NoticeFeed::sortMessages(const foundation::Value& feed) const {
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    const std::vector<Due> due = flagDueNotices(feed, defaults);
    if (due.empty()) return;
    // Every flag is written, in one write of the whole file, before the first alert is shown: a
    // notice is never shown twice, even when the app ends while its alert is open, and a long feed
    // costs one write rather than one per notice. Flags that were not stored go again, so that no
    // later write stores them for notices never shown.
    if (!defaults.synchronize()) {
        for (const Due& notice : due) defaults.removeObjectForKey(notice.flagKey);
        return;
    }
    for (const Due& notice : due) show(*notice.notice);
}

std::vector<NoticeFeed::Due> NoticeFeed::flagDueNotices(const foundation::Value& feed,
                                                        foundation::UserDefaults& defaults) {
    const foundation::Value flag(true);
    const std::uint64_t flagNodes = foundation::PropertyListNodes::ofEntry(flag);
    const std::uint64_t free = defaults.freeNodes();
    std::uint64_t room = free > reservedNodes ? free - reservedNodes : 0;
    std::vector<Due> due;
    for (const foundation::Value& element : feed["beta"].array()) {
        const std::int64_t id = validId(element);
        if (id == 0) continue;
        std::string key = flagKey(id);
        if (defaults.boolForKey(key) || !versionMatches(element["version"].stringValue())) continue;
        if (room < flagNodes) break;
        room -= flagNodes;
        defaults.setObject(key, flag);
        due.push_back({std::move(key), &element});
    }
    return due;
}

std::string NoticeFeed::flagKey(std::int64_t id) { return "betaMessage" + std::to_string(id); }

std::int64_t NoticeFeed::validId(const foundation::Value& element) {
    if (!element.isDictionary() || !element["version"].isString() || !element["title"].isString() ||
        !element["message"].isString())
        return 0;
    const foundation::Value& id = element["id"];
    // Numbers give their integer part, texts their leading decimal integer; other kinds none.
    return id.isNumber() || id.isString() ? id.longLongValue() : 0;
}

bool NoticeFeed::versionMatches(const std::string& noticeVersion) {
    const std::string appVersion =
        foundation::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
    // As a plain substring search, an empty text is found nowhere.
    return !noticeVersion.empty() && appVersion.find(noticeVersion) != std::string::npos;
}

void NoticeFeed::show(const foundation::Value& notice) const {
    const std::string back = foundation::Bundle::main().localizedString("back", "", "");
    auto alert = std::make_shared<ui::AlertView>(notice["title"].stringValue(), notice["message"].stringValue(),
                                                 alertDelegate_.lock(), "", std::vector<std::string>{back});
    alert->show();
}
