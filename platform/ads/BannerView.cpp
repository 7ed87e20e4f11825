#include "platform/ads/BannerView.h"

#include "platform/foundation/RunLoop.h"

namespace ads {

BannerView::BannerView(std::string adUnitId, ui::Size size)
    : ui::View(ui::Rect::fromOriginSize({}, size)), adUnitId_(std::move(adUnitId)), requestedSize_(size) {}

void BannerView::loadAd() {
    if (loadRequested_) return;
    loadRequested_ = true;
    if (!foundation::RunLoop::hasMain()) return;
    // The banner may be gone by the time the answer comes.
    std::weak_ptr<ui::View> weak = weak_from_this();
    foundation::RunLoop::main().post([weak] {
        if (auto view = weak.lock()) static_cast<BannerView&>(*view).reportFailure();
    });
}

void BannerView::reportFailure() {
    ++failures_;
    if (delegate_) delegate_->adViewDidFailToReceiveAd(*this);
}

}  // namespace ads
