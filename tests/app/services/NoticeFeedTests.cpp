/*
 * Tests NoticeFeed, which shows notices from a JSON feed. sortMessages takes the list under
 * "beta", keeps well-formed entries whose version text is contained in the app version, stores a
 * flag per id in the standard user defaults, and shows one alert per notice. retrieveMessages
 * fetches the feed over pinned TLS from the loopback server set up by ServerSettingsFixture, then
 * calls its completion, which the tests await by running the main loop. The helpers build feed
 * JSON, and FileWrites counts the writes of the defaults file through inotify. The tests cover
 * version matching, malformed entries, duplicate ids, flags that persist, batched writes, a full
 * defaults file and failed fetches.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "app/services/NoticeFeed.h"
#include "app/services/StatisticsUpload.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"
#include "tests/app/services/ServerSettingsFixture.h"
#include "tests/support/PropertyListBytes.h"

namespace {

using foundation::Value;

// Only the identity of this delegate is compared.
struct SilentDelegate : ui::AlertViewDelegate {};

// A parse failure is reported but the test goes on with a null Value.
Value feed(const std::string& json) {
    std::optional<Value> parsed = foundation::Json::parse(json);
    EXPECT_TRUE(parsed) << json;
    return parsed.value_or(Value());
}

// The id is inserted raw, so callers can pass a number or quoted text such as "\"9\"". The title
// is also reused in the message.
std::string notice(const std::string& id, const std::string& version, const std::string& title) {
    return R"({"id":)" + id + R"(,"version":")" + version + R"(","title":")" + title + R"(","message":"Message of )" +
           title + R"("})";
}

// Notices 1 to last, each due for this app and titled with its id.
Value numberedNotices(long last) {
    Value::Array list;
    for (long id = 1; id <= last; ++id)
        list.push_back(
            Value::Dictionary{{"id", id}, {"version", "1.7"}, {"title", std::to_string(id)}, {"message", "m"}});
    return Value(Value::Dictionary{{"beta", Value(std::move(list))}});
}

// Counts the writes of one file as the kernel reports them: the file closed after writing, or
// another file renamed over it (a replacement in one step).
class FileWrites {
public:
    // Watches the parent folder rather than the file: a file replaced by a rename is a new inode,
    // and a watch on the old one would miss it.
    explicit FileWrites(const std::filesystem::path& file) : name_(file.filename().string()) {
        std::filesystem::create_directories(file.parent_path());
        // Non-blocking, so count() drains the pending events and returns instead of waiting for
        // more.
        watcher_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(::inotify_add_watch(watcher_, file.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO), 0);
    }
    ~FileWrites() { ::close(watcher_); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    int count() {
        // Events are read in place from this buffer, so it is aligned for inotify_event. Each
        // event is a header followed by len bytes of name.
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length;
        while ((length = ::read(watcher_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events with len 0 concern the folder itself. Only events naming the watched file
                // are counted.
                if (event->len > 0 && name_ == event->name) ++count_;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        // The count accumulates across calls.
        return count_;
    }

private:
    std::string name_;
    int watcher_ = -1;
    int count_ = 0;
};

class NoticeFeedTest : public ServerSettingsFixture {
protected:
    std::vector<std::string> shownTitles() const {
        std::vector<std::string> titles;
        for (const auto& alert : shownAlerts()) titles.push_back(alert->title());
        return titles;
    }

    std::shared_ptr<SilentDelegate> delegate = std::make_shared<SilentDelegate>();
    // delegate is declared first, so it already exists when notices is built from it.
    NoticeFeed notices{delegate};
};

TEST_F(NoticeFeedTest, noticeShowsWhenTheAppVersionContainsItsVersionText) {
    struct Case {
        const char* appVersion;
        const char* noticeVersion;
        bool shown;
    };
    // Matching is by contained text: "1.7" is found in "11.7", but "1.7.5" is not found in "1.7".
    // "beta" is not found in "-Beta" because the match is case-sensitive. An empty version never
    // shows a notice.
    const Case cases[] = {
        {"1.7.5", "1.7", true},  {"11.7", "1.7", true},         {"1.7.5", "1.7.5", true}, {"1.7.5", "1.8", false},
        {"1.7", "1.7.5", false}, {"1.7.5-Beta", "beta", false}, {"1.7.5", "", false},
    };
    // A new id for each case keeps an earlier case's stored flag from suppressing a later notice.
    long id = 1;
    for (const Case& c : cases) {
        setInfo("CFBundleShortVersionString", c.appVersion);
        ui::AlertCenter::shared().clear();
        notices.sortMessages(feed(R"({"beta":[)" + notice(std::to_string(id), c.noticeVersion, "T") + "]}"));
        const std::string label = std::string(c.noticeVersion) + " for app " + c.appVersion;
        EXPECT_EQ(shownAlerts().size(), c.shown ? 1u : 0u) << label;
        // The flag is true exactly when the notice was shown, and absent otherwise.
        EXPECT_EQ(defaultsOnDisk()[NoticeFeed::flagKey(id)], c.shown ? Value(true) : Value()) << label;
        ++id;
    }
}

TEST_F(NoticeFeedTest, alertCarriesTheNoticeAndOneBackButtonForTheDelegate) {
    notices.sortMessages(feed(R"({"beta":[{"id":7,"version":"1.7","title":"Hello","message":"News"}]})"));
    const auto alerts = shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Hello");
    EXPECT_EQ(alerts[0]->message(), "News");
    EXPECT_EQ(alerts[0]->delegate(), delegate);
    EXPECT_EQ(alerts[0]->buttonTitles(), std::vector<std::string>{"Back"});
    // There is one "Back" button and no cancel button.
    EXPECT_EQ(alerts[0]->cancelButtonIndex(), -1);
    EXPECT_TRUE(alerts[0]->isVisible());
}

TEST_F(NoticeFeedTest, malformedNoticesAreSkippedWithoutTraceAndTheOthersShowInOrder) {
    // Non-objects, id 0, a missing id, text without digits, an array id, a non-text version, a
    // missing title and a non-text message are all skipped. Ids are taken as integers: "12" gives
    // 12, 30.9 gives 30 and -2 stays -2. Those values name the stored keys.
    notices.sortMessages(feed(R"({"beta":[
        "not an object", 12, null,
        {"id":0,"version":"1.7","title":"zero id","message":"m"},
        {"version":"1.7","title":"no id","message":"m"},
        {"id":"abc","version":"1.7","title":"text id without digits","message":"m"},
        {"id":[3],"version":"1.7","title":"array id","message":"m"},
        {"id":4,"version":1.7,"title":"number version","message":"m"},
        {"id":5,"version":"1.7","message":"no title"},
        {"id":6,"version":"1.7","title":"number message","message":6},
        {"id":"12","version":"1.7","title":"text id 12","message":"m"},
        {"id":30.9,"version":"1.7","title":"real id 30.9","message":"m"},
        {"id":-2,"version":"1.7","title":"negative id","message":"m"}
    ]})"));
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"text id 12", "real id 30.9", "negative id"}));
    const Value::Dictionary stored = defaultsOnDisk().dictionary();
    EXPECT_EQ(stored, (Value::Dictionary{{"betaMessage12", true}, {"betaMessage30", true}, {"betaMessage-2", true}}));
}

TEST_F(NoticeFeedTest, secondNoticeWithAnIdAlreadyShownIsSkipped) {
    // The first id 9 does not match the version, so it claims nothing. The text "9" converts to
    // the id already shown, so the third notice is skipped.
    notices.sortMessages(feed(R"({"beta":[)" + notice("9", "2.0", "not for this version") + "," +
                              notice("9", "1.7", "first match") + "," + notice("\"9\"", "1.7", "same id") + "]}"));
    EXPECT_EQ(shownTitles(), std::vector<std::string>{"first match"});
}

TEST_F(NoticeFeedTest, noticeShownOnceIsNeverShownAgainEvenAfterAnUpdate) {
    const Value document = feed(R"({"beta":[)" + notice("3", "1.7", "once") + "]}");
    notices.sortMessages(document);
    ASSERT_EQ(shownAlerts().size(), 1u);
    ui::AlertCenter::shared().clear();
    // The stored flag outlives a change of the app version.
    setInfo("CFBundleShortVersionString", "1.7.6");  // a new launch of an updated app
    notices.sortMessages(document);
    EXPECT_TRUE(shownAlerts().empty());
}

TEST_F(NoticeFeedTest, longFeedWritesTheDefaultsOnceWithEveryFlagBeforeTheAlerts) {
    constexpr std::size_t count = 300;
    std::string list;
    for (std::size_t id = 1; id <= count; ++id)
        list += (id > 1 ? "," : "") + notice(std::to_string(id), "1.7", "Notice " + std::to_string(id));
    const Value document = feed(R"({"beta":[)" + list + "]}");
    FileWrites writes(foundation::UserDefaults::standard().path());
    // All 300 flags reach the file in a single write, not one write per notice.
    notices.sortMessages(document);
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(shownAlerts().size(), count);
    EXPECT_EQ(shownAlerts().back()->title(), "Notice 300");
    EXPECT_EQ(defaultsOnDisk().dictionary().size(), count);
}

// Every launch is served the notices of the launches before and 13,000 new ones. Flags never go,
// so they fill the defaults up to a reserve and no further: the file always reads back, each
// notice shown has its flag and shows once, and the upload still stores its time and keeps its
// hour.
TEST_F(NoticeFeedTest, aFeedOfManyNoticesOverSeveralLaunchesNeverLocksTheDefaults) {
    // Launch n is served notices 1 to 13,000 × n. resetStandard reloads the defaults from disk as
    // a relaunch would.
    constexpr long perLaunch = 13'000;
    std::set<std::string> shownEver;
    for (long launch = 1; launch <= 3; ++launch) {
        foundation::UserDefaults::resetStandard();
        ui::AlertCenter::shared().clear();
        notices.sortMessages(numberedNotices(perLaunch * launch));
        const Value stored = defaultsOnDisk();
        ASSERT_TRUE(stored.isDictionary()) << "launch " << launch << ": the defaults no longer read back";
        for (const std::string& title : shownTitles())
            EXPECT_TRUE(shownEver.insert(title).second) << title << " shown again at launch " << launch;
        // One stored flag per notice ever shown: none for the notices turned away.
        EXPECT_EQ(stored.dictionary().size(), shownEver.size()) << "launch " << launch;
        EXPECT_GE(foundation::UserDefaults::standard().freeNodes(), NoticeFeed::reservedNodes);
    }
    // Fewer than 39,000 were shown, so the room ran out before the whole feed was shown.
    EXPECT_LT(shownEver.size(), std::size_t(perLaunch * 3)) << "the room ran out before the third feed was shown";

    const auto server = certificates.serve("server", answer({200, "text/html", "thanks"}));
    useServer(*server);
    for (int launch = 0; launch < 2; ++launch) {
        std::optional<bool> stored;
        StatisticsUpload::updateBatteryData(StatisticsUpload::Reading{std::string("abc"), 5, 1895, 2000, 31.25},
                                            [&](bool result) { stored = result; });
        // runUntil pumps the main loop until the completion has reported.
        ASSERT_TRUE(main.runUntil([&] { return stored.has_value(); }));
        // The first upload is stored and sent. The second, an hour not having passed, reports
        // false without a request, as the request count below confirms.
        EXPECT_EQ(*stored, launch == 0);
        foundation::UserDefaults::resetStandard();
    }
    EXPECT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(defaultsOnDisk()[StatisticsUpload::lastUpdateKey], Value("600000000"));
}

// A notice is shown only once its flag is stored, and a flag that was not stored is not written
// later by another key's write: the notice stays due.
TEST_F(NoticeFeedTest, aNoticeWhoseFlagIsNotStoredIsNotShown) {
    const std::filesystem::path path = foundation::UserDefaults::standard().path();
    // One file is already at the property-list node limit, and in the other case a folder stands
    // where the file should be. Neither can take the flag.
    const std::string declined = propertyListBytes::xmlList(
        "<dict><key>many</key><array>" + propertyListBytes::repeated("<true/>", foundation::PropertyList::maxNodes) +
        "</array></dict>");
    const Value document = feed(R"({"beta":[)" + notice("3", "1.7", "due") + "]}");
    for (const bool folderInTheWay : {false, true}) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path.parent_path());
        if (folderInTheWay)
            std::filesystem::create_directory(path);
        else
            std::ofstream(path) << declined;
        foundation::UserDefaults::resetStandard();
        notices.sortMessages(document);
        EXPECT_TRUE(shownAlerts().empty()) << folderInTheWay;
        if (!folderInTheWay) {
            // The file is read back with a 16 MiB cap, which is enough for the declined file.
            const auto text = foundation::FileManager::defaultManager().contentsAtPath(path.string(), 1 << 24);
            EXPECT_EQ(text, declined) << "a declined file is left as it is";
            continue;
        }
        // With the folder gone, another key is written. The file then holds only that key, so the
        // flag that failed earlier was not carried along, and the notice shows.
        std::filesystem::remove(path);
        foundation::UserDefaults::standard().setObject(StatisticsUpload::lastUpdateKey, Value("600000000"));
        ASSERT_TRUE(foundation::UserDefaults::standard().synchronize());
        EXPECT_EQ(defaultsOnDisk(), Value(Value::Dictionary{{StatisticsUpload::lastUpdateKey, "600000000"}}));
        notices.sortMessages(document);
        EXPECT_EQ(shownTitles(), std::vector<std::string>{"due"});
    }
}

TEST_F(NoticeFeedTest, feedWithoutNoticesShowsAndStoresNothing) {
    // An empty object, an empty list, an object or text in place of the list, a key in the wrong
    // case and a top-level array.
    for (const char* json : {R"({})", R"({"beta":[]})", R"({"beta":{"id":1}})", R"({"beta":"x"})",
                             R"({"Beta":[{"id":1,"version":"1","title":"t","message":"m"}]})", R"([])"}) {
        notices.sortMessages(feed(json));
        EXPECT_TRUE(shownAlerts().empty()) << json;
    }
    // A null read means no defaults file was written at all.
    EXPECT_TRUE(defaultsOnDisk().isNull()) << "the defaults file was written";
}

TEST_F(NoticeFeedTest, retrieveMessagesFetchesTheFeedOverPinnedTlsFromABackgroundThread) {
    const auto server = certificates.serve(
        "server", answer({200, "text/javascript",
                          R"({"beta":[{"id":1,"version":"7.5","title":"From the server","message":"m"}]})"}));
    useServer(*server);
    bool finished = false;
    // The thread is joined at once, and the rest is driven from the main loop by runUntil. The
    // "7.5" version must be contained in the fixture's app version for the notice to show.
    std::thread([&] { notices.retrieveMessages([&] { finished = true; }); }).join();
    ASSERT_TRUE(main.runUntil([&] { return finished; }));

    EXPECT_EQ(shownTitles(), std::vector<std::string>{"From the server"});
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].method, "GET");
    EXPECT_EQ(server->requests()[0].path, "/notifications/com.quenvar.Ampora.json");
}

TEST_F(NoticeFeedTest, answersOtherThanAnObjectAndFailuresShowNothing) {
    // A top-level array, a 404 and a text/plain answer each reach the server exactly once, so the
    // fetch happens and only the answer is refused.
    const std::vector<net::LoopbackServer::Response> answers = {
        {200, "application/json", R"([{"beta":[{"id":1,"version":"1","title":"t","message":"m"}]}])"},
        {404, "application/json", R"({"beta":[{"id":1,"version":"1","title":"t","message":"m"}]})"},
        {200, "text/plain", R"({"beta":[{"id":1,"version":"1","title":"t","message":"m"}]})"},
    };
    for (const auto& response : answers) {
        const auto server = certificates.serve("server", answer(response));
        useServer(*server);
        bool finished = false;
        notices.retrieveMessages([&] { finished = true; });
        ASSERT_TRUE(main.runUntil([&] { return finished; }));
        EXPECT_EQ(server->requests().size(), 1u);
        EXPECT_TRUE(shownAlerts().empty()) << response.status << " " << response.contentType;
    }
    EXPECT_TRUE(defaultsOnDisk().isNull());
}

TEST_F(NoticeFeedTest, serverOutsideThePinnedAuthorityIsNeverAsked) {
    // The server's certificate is for another name. The connection ends before any request is
    // made, and the completion still runs.
    const auto server = certificates.serve(
        "other-server",
        answer({200, "application/json", R"({"beta":[{"id":1,"version":"1","title":"t","message":"m"}]})"}));
    useServer(*server);
    bool finished = false;
    notices.retrieveMessages([&] { finished = true; });
    ASSERT_TRUE(main.runUntil([&] { return finished; }));
    EXPECT_TRUE(server->requests().empty());
    EXPECT_TRUE(shownAlerts().empty());
}

}  // namespace
