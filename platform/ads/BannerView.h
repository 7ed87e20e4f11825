#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace ads {

class BannerView;

// Every method has an empty default; all are called on the main run loop.
class BannerViewDelegate {
public:
    virtual ~BannerViewDelegate() = default;
    virtual void adViewDidReceiveAd(BannerView&) {}
    virtual void adViewDidFailToReceiveAd(BannerView&) {}
    // The controller the SDK would present full-screen ad content from.
    virtual ui::ViewController* viewControllerForPresentingModalView() { return nullptr; }
};

// The SDK's standard sizes, in points.
inline constexpr ui::Size BannerSize{320, 50};
inline constexpr ui::Size MediumRectangleSize{300, 250};
inline constexpr ui::Size LeaderboardSize{728, 90};

// An ad banner. There is no ad network here: a load request never touches the network and is
// answered, on the main run loop, with a failure (nothing is answered when no main run loop is
// installed). So no ad ever shows and the content size stays the requested size; the banner
// stays as transparent as its background colour.
class BannerView : public ui::View {
public:
    // The frame starts at the origin with the requested size.
    BannerView(std::string adUnitId, ui::Size size);

    std::string className() const override { return "BannerView"; }
    // No ad ever shows: a light grey placeholder with a thin border and the word "Ad" marks the
    // banner's place.
    void draw(ui::GraphicsContext& context) const override;
    void describe(foundation::Value::Dictionary& entries) const override;

    const std::string& adUnitId() const { return adUnitId_; }
    // The size of the ad on show; the requested size while none shows.
    ui::Size contentSize() const { return requestedSize_; }
    ui::Size requestedSize() const { return requestedSize_; }

    // Held weakly: a delegate that has gone hears nothing.
    std::shared_ptr<BannerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<ui::ViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(const std::shared_ptr<ui::ViewController>& controller) {
        rootViewController_ = controller;
    }

    // The first call requests an ad; later calls do nothing (refreshing is the SDK's own).
    void loadAd();
    bool loadRequested() const { return loadRequested_; }
    // Failures reported to the delegate so far.
    int failureCount() const { return failures_; }

private:
    void reportFailure();

    std::string adUnitId_;
    ui::Size requestedSize_;
    std::weak_ptr<BannerViewDelegate> delegate_;
    std::weak_ptr<ui::ViewController> rootViewController_;
    bool loadRequested_ = false;
    int failures_ = 0;
};

}  // namespace ads
