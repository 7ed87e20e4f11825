/*
 * Tests a banner ad view whose load is always answered later, on a manual run loop, with a failure
 * sent to a weakly held delegate, and then the log level switch. Each fixture owns the loop and a
 * GlobalsScope tied to it. It holds the delegate in a shared pointer so the banner's weak
 * reference stays alive until the test drops it. Callbacks arrive only when runPending drains the
 * loop, so a test can act between the load and the answer.
 */
#include <gtest/gtest.h>

#include "platform/ads/BannerView.h"
#include "platform/ads/LogLevel.h"
#include "platform/foundation/ManualRunLoop.h"
#include "tests/support/GlobalsScope.h"

using namespace ads;

namespace {

// Counts each callback so tests can check how many answers arrived and of which kind.
struct CountingDelegate : BannerViewDelegate {
    int received = 0;
    int failed = 0;
    void adViewDidReceiveAd(BannerView&) override { ++received; }
    void adViewDidFailToReceiveAd(BannerView&) override { ++failed; }
};

class BannerViewTest : public ::testing::Test {
protected:
    foundation::ManualRunLoop loop;
    GlobalsScope globals{loop};
    // Banners hold their delegate weakly.
    std::shared_ptr<CountingDelegate> heldDelegate = std::make_shared<CountingDelegate>();
    // A plain reference for reading the counters; it is valid only while heldDelegate still owns
    // the object.
    CountingDelegate& delegate = *heldDelegate;
};

}  // namespace

TEST_F(BannerViewTest, aLoadIsAnsweredOnceWithAFailureLaterOnTheRunLoop) {
    auto banner = std::make_shared<BannerView>("0123456789abcdef0123456789abcdef", LeaderboardSize);
    banner->setDelegate(heldDelegate);
    banner->loadAd();
    // A second load before the answer does not queue a second one: failed ends at 1, not 2.
    banner->loadAd();
    EXPECT_EQ(delegate.failed, 0) << "never during the call";
    loop.runPending();
    EXPECT_EQ(delegate.failed, 1);
    EXPECT_EQ(delegate.received, 0);
    // LeaderboardSize gives both the content size and a frame at the origin of 728 by 90.
    EXPECT_EQ(banner->contentSize(), (ui::Size{728, 90}));
    EXPECT_EQ(banner->frame(), (ui::Rect{0, 0, 728, 90}));
    EXPECT_EQ(banner->className(), "BannerView");
}

TEST_F(BannerViewTest, aBannerGoneBeforeTheAnswerIsNotCalled) {
    auto banner = std::make_shared<BannerView>("unit", BannerSize);
    banner->setDelegate(heldDelegate);
    banner->loadAd();
    // Dropping the last owner before the loop runs means the queued answer finds no banner and
    // calls nothing.
    banner.reset();
    loop.runPending();
    EXPECT_EQ(delegate.failed, 0);
}

TEST_F(BannerViewTest, aDelegateGoneBeforeTheAnswerHearsNothing) {
    auto banner = std::make_shared<BannerView>("unit", BannerSize);
    auto shortLived = std::make_shared<CountingDelegate>();
    banner->setDelegate(shortLived);
    banner->loadAd();
    // The only owner goes away, so the banner's weak pointer expires: the failure is still counted
    // on the banner, but delegate() reads null.
    shortLived.reset();
    loop.runPending();
    EXPECT_EQ(banner->failureCount(), 1);
    EXPECT_EQ(banner->delegate(), nullptr);
}

TEST(AdsLogLevel, offSilencesEveryLevel) {
    // The level is process-wide, so it is saved here and restored at the end to keep it from
    // leaking into later tests; Warn is expected to log before the change.
    int saved = logLevel();
    EXPECT_TRUE(logs(LogLevelWarn));
    setLogLevel(LogLevelOff);
    for (int level : {LogLevelAll, LogLevelDebug, LogLevelInfo, LogLevelError, LogLevelFatal, LogLevelOff})
        EXPECT_FALSE(logs(level)) << level;
    setLogLevel(saved);
}
